#pragma once

#include "cli_summaryrows.h"

#include <QChar>

// The cover of a portfolio: a table of every project and the totals, then the files left out with
// why, on as many pages as needed.
PreparedReport SummaryCoverPages(const std::vector<SummaryRow> &rows, const SummaryTotals &totals,
                                 const std::vector<LeftOutFile> &leftOut, QChar thousandSep);
