// The portfolio's cover table: names as long as the fields take stay in their columns (shrunk, then
// cut with an ellipsis), never over the figures beside them, and every project's file is named.
#include "cli_summarypdf.h"

#include <gtest/gtest.h>

#include "report/reportlayer.h"

namespace {

const QChar Ellipsis(0x2026);

SummaryRow longestRow(const QString &pattern, const QString &file)
{
    const auto filled = [&pattern](int limit) { return pattern.repeated(limit / pattern.size() + 1).left(limit); };
    SummaryRow r;
    r.file = file;
    r.project = filled(45);
    r.customer = filled(45);
    r.application = QStringLiteral("PUMP");
    r.motorHp = 9999.9;
    r.driveCost = 9'876'543;
    r.alternativeCost = 9'999'999;
    r.savings = 1'234'567;
    r.simplePaybackYears = 123.4;
    r.netPresentValue = -9'876'543;
    return r;
}

} // namespace

TEST(SummaryCover, LongestNamesStayInTheirColumnsAndTheFileIsNamed)
{
    const QString file = QStringLiteral("/projects/") + QString(QLatin1Char('W')).repeated(40) + QStringLiteral(".PXF");
    const std::vector<SummaryRow> rows{longestRow(QStringLiteral("W"), file),
                                       longestRow(QStringLiteral("Northwestern Manufacturing "),
                                                  QStringLiteral("/projects/plant.PXF"))};
    SummaryTotals totals;
    totals.projects = 2;
    totals.driveCost = totals.alternativeCost = totals.savings = totals.netPresentValue = -99'999'999;
    const PreparedReport cover = SummaryCoverPages(rows, totals, {}, QLatin1Char(','));
    ASSERT_EQ(cover.pageCount(), 1);
    const ReportPage &page = cover.pages.front().page;
    const double printableRight = page.paperMm.width() - page.marginsMm.left() - page.marginsMm.right();

    std::vector<QRectF> frames;
    for (const ReportObject &o : page.objects) {
        const std::string name = o.name.toStdString();
        EXPECT_GE(o.font.pointSize, ReportMinPointSize) << name;
        EXPECT_LE(o.rect.right(), printableRight + 0.01) << name;
        EXPECT_LE(TextWidthMm(o.text, o.font), o.rect.width() - 2 * ReportTextPadMm + 0.01)
            << name << ": " << o.text.toStdString();
        for (const QRectF &other : frames)
            EXPECT_FALSE(other.intersected(o.rect).width() > 0.01 && other.intersected(o.rect).height() > 0.01) << name;
        frames.push_back(o.rect);
    }
    // Header, then the rows: a cut name keeps its start; the file column names the file.
    EXPECT_EQ(page.find(QStringLiteral("SUM_R0_C2"))->text, QStringLiteral("File"));
    const ReportObject *project = page.find(QStringLiteral("SUM_R2_C0"));
    EXPECT_TRUE(project->text.endsWith(Ellipsis));
    EXPECT_TRUE(project->text.startsWith(QStringLiteral("Northwestern")));
    EXPECT_EQ(page.find(QStringLiteral("SUM_R2_C2"))->text, QStringLiteral("plant.PXF"));
    EXPECT_TRUE(page.find(QStringLiteral("SUM_R1_C2"))->text.startsWith(QStringLiteral("WWW")));
    EXPECT_EQ(page.find(QStringLiteral("SUM_R2_C9"))->text, QStringLiteral("-$9,876,543"));
    EXPECT_EQ(page.find(QStringLiteral("SUM_R3_C0"))->text, QStringLiteral("Total: 2 projects"));
}
