#include "cli_summarypdf.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

#include "engine/engineeringtexts.h"
#include "report/reportlayer.h"

namespace {

const ReportFont F8{8, false, false};
const ReportFont F8B{8, true, false};
const ReportFont F12B{12, true, false};

constexpr int Columns = 10;
// The names take what the figures leave of the printable width (195 mm); a name too long for its
// column is shrunk and then cut, as every text of the report is.
constexpr std::array<double, Columns> Widths{33, 29, 27, 10, 11, 17, 18, 18, 13, 19};
// "Std": the standard estimate's figures; "Eng.": the engineering analysis's against the same method.
constexpr std::array<const char *, Columns> Headers{
    "Project",          "Customer",    "File",    "App", "HP", "Std Drive $/Yr", "Std Best Alt. $/Yr",
    "Std Savings $/Yr", "Std Payback", "Eng. NPV"};
constexpr int NameColumns = 4; // left-aligned texts; the figures that follow are right-aligned
constexpr double RowHeight = 4.6;
constexpr double TableTop = 14;
constexpr int RowsPerPage = 46;

void addText(ReportPage &page, const QString &name, QRectF rect, const ReportFont &font, const QString &text,
             Qt::Alignment alignment)
{
    page.add(ReportObjectKind::Text, name, rect, font, text, alignment);
}

// A row with `cells[0]` only runs across the whole table (the lines of the files left out).
void addRow(ReportPage &page, int row, const std::array<QString, Columns> &cells, const ReportFont &font)
{
    double x = 0.5;
    if (std::all_of(cells.cbegin() + 1, cells.cend(), [](const QString &c) { return c.isEmpty(); })) {
        double width = 0;
        for (const double w : Widths)
            width += w;
        addText(page, QStringLiteral("SUM_R%1_C0").arg(row), QRectF(x, TableTop + RowHeight * row, width, RowHeight),
                font, cells[0], Qt::AlignLeft);
        return;
    }
    for (int c = 0; c < Columns; ++c) {
        const double w = Widths[static_cast<size_t>(c)];
        addText(page, QStringLiteral("SUM_R%1_C%2").arg(row).arg(c), QRectF(x, TableTop + RowHeight * row, w, RowHeight),
                font, cells[static_cast<size_t>(c)], c < NameColumns ? Qt::AlignLeft : Qt::AlignRight);
        x += w;
    }
}

std::array<QString, Columns> cellsOf(const SummaryRow &r, QChar sep)
{
    const QString file = QFileInfo(r.file).fileName();
    return {r.project.isEmpty() ? file : r.project,
            r.customer,
            file,
            r.application,
            figureText(r.motorHp, 1, sep),
            moneyText(r.driveCost, sep),
            moneyText(r.alternativeCost, sep),
            moneyText(r.savings, sep),
            yearsText(r.simplePaybackYears, sep),
            moneyText(r.netPresentValue, sep)};
}

} // namespace

SummaryCover::SummaryCover(const std::vector<SummaryRow> &rows, const SummaryTotals &totals,
                           const std::vector<LeftOutFile> &leftOut, QChar sep)
{
    m_body.reserve(rows.size() + 3 + leftOut.size());
    for (const SummaryRow &r : rows)
        m_body.push_back(cellsOf(r, sep));
    m_body.push_back({QStringLiteral("Total: %1 projects").arg(totals.projects), QString(), QString(), QString(),
                      QString(), moneyText(totals.driveCost, sep), moneyText(totals.alternativeCost, sep),
                      moneyText(totals.savings, sep), QString(), moneyText(totals.netPresentValue, sep)});
    m_bold.assign(m_body.size(), false);
    m_bold.back() = true;
    if (!leftOut.empty()) {
        m_body.push_back({});
        m_body.push_back(
            {QStringLiteral("Left out: %1 %2").arg(leftOut.size()).arg(leftOut.size() == 1 ? "file" : "files")});
        m_bold.resize(m_body.size(), false);
        m_bold.back() = true;
        for (const LeftOutFile &f : leftOut) {
            m_body.push_back({QStringLiteral("%1: %2").arg(QFileInfo(f.file).fileName(), f.reason)});
            m_bold.push_back(false);
        }
    }
}

int SummaryCover::pageCount() const
{
    return std::max(1, static_cast<int>((m_body.size() + RowsPerPage - 1) / RowsPerPage));
}

PreparedPage SummaryCover::page(int index) const
{
    std::array<QString, Columns> header;
    for (int c = 0; c < Columns; ++c)
        header[static_cast<size_t>(c)] = QString::fromLatin1(Headers[static_cast<size_t>(c)]);
    PreparedPage page;
    page.number = index + 1;
    addText(page.page, QStringLiteral("SUM_TITLE"), QRectF(0.5, 2, 195, 7), F12B, QStringLiteral("Portfolio Summary"),
            Qt::AlignLeft);
    addText(page.page, QStringLiteral("SUM_LEGEND"), QRectF(0.5, 9, 195, 4.6), F8,
            QStringLiteral("Std: the standard estimate. Eng.: the engineering analysis against the same method."),
            Qt::AlignLeft);
    addRow(page.page, 0, header, F8B);
    auto next = static_cast<size_t>(index) * RowsPerPage;
    for (int row = 1; row <= RowsPerPage && next < m_body.size(); ++row, ++next)
        addRow(page.page, row, m_body[next], m_bold[next] ? F8B : F8);
    FitTexts(page.page);
    return page;
}

PreparedReport SummaryCoverPages(const std::vector<SummaryRow> &rows, const SummaryTotals &totals,
                                 const std::vector<LeftOutFile> &leftOut, QChar sep)
{
    const SummaryCover layout(rows, totals, leftOut, sep);
    PreparedReport cover;
    for (int i = 0; i < layout.pageCount(); ++i)
        cover.pages.push_back(layout.page(i));
    return cover;
}
