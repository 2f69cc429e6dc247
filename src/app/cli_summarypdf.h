#pragma once

#include "cli_summaryrows.h"

#include <QChar>

#include <array>
#include <vector>

#include "report/reportlayer.h"

// The cover of a portfolio: a table of every project and the totals, then the files left out with
// why, on as many pages as needed.
PreparedReport SummaryCoverPages(const std::vector<SummaryRow> &rows, const SummaryTotals &totals,
                                 const std::vector<LeftOutFile> &leftOut, QChar thousandSep);

// The same cover laid out one page at a time, for a portfolio written page by page: only the
// table's texts are held, not every page's objects.
class SummaryCover
{
public:
    SummaryCover(const std::vector<SummaryRow> &rows, const SummaryTotals &totals,
                 const std::vector<LeftOutFile> &leftOut, QChar thousandSep);
    int pageCount() const;
    // Page `index` (0-based), its texts fitted to their frames.
    PreparedPage page(int index) const;

private:
    std::vector<std::array<QString, 10>> m_body; // the table's lines after its header
    std::vector<bool> m_bold;
};
