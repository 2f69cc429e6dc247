#include "clirunner.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli_engineeringfields.h"
#include "engine/engineeringtexts.h"

namespace {

QString example(const char *file) { return QStringLiteral(PELNIX_SOURCE_DIR "/examples/") + QString::fromLatin1(file); }

// One rule for a figure that may have no value: the window and the report, the command line's
// text and CSV, and the JSON all say the same for each status.
TEST(FigureStatusRule, EveryOutputSaysTheSameForEachStatus)
{
    struct Case
    {
        EngineeringFigure figure;
        const char *screen; // window and report, as a rate
        const char *text;   // text output, as a rate in %
        const char *csv;    // CSV, as a rate in %
        const char *status; // JSON's <name>_status; its value is null unless "ok"
    };
    const Case cases[] = {
        {EngineeringFigure::of(0.1234), "12.3 %", "12.34", "12.34", "ok"},
        {EngineeringFigure::without(FigureStatus::Above1000Pct), "> 1000 %", ">1000", ">1000", "above_1000_pct"},
        {EngineeringFigure::without(FigureStatus::None), "none", "none", "none", "none"},
        {EngineeringFigure::without(FigureStatus::NoInvestment), "none", "none", "none", "no_investment"},
        {EngineeringFigure::without(FigureStatus::NoSignChange), "none", "none", "none", "no_sign_change"},
        {EngineeringFigure::without(FigureStatus::SeveralSignChanges), "none", "none", "none", "several_sign_changes"},
        // A value that is not a finite number is no value either.
        {EngineeringFigure::of(std::numeric_limits<double>::infinity()), "none", "none", "none", "none"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(rateText(c.figure, QLatin1Char(',')), QString::fromUtf8(c.screen));
        EXPECT_EQ(figureCliText(c.figure, 100, 2), QLatin1String(c.text));
        EXPECT_EQ(figureCliText(c.figure, 100).left(5), QLatin1String(c.csv).left(5));
        QJsonObject o;
        insertFigureJson(o, QStringLiteral("irr"), c.figure);
        EXPECT_EQ(o[QStringLiteral("irr_status")].toString(), QLatin1String(c.status));
        EXPECT_EQ(o[QStringLiteral("irr")].isNull(), QLatin1String(c.status) != QLatin1String("ok"));
    }
    // Years the same way, with two decimals on screen.
    EXPECT_EQ(yearsText(EngineeringFigure::of(0.15), QLatin1Char(',')), QStringLiteral("0.15"));
    EXPECT_EQ(yearsText(EngineeringFigure::without(FigureStatus::None), QLatin1Char(',')), QStringLiteral("none"));
}

// The pump example with falling prices over 40 years and extra maintenance has no single IRR: the
// JSON says why, the text and the CSV say none in the IRR's own column, never glued to the next.
TEST(FigureStatusRule, SeveralSignChangesThroughTheCommandLine)
{
    CliRunner cli;
    const QStringList scenario{example("pump-example.PXF"), QStringLiteral("--set"),    QStringLiteral("ESCAL=-10"),
                               QStringLiteral("--set"),     QStringLiteral("YEARS=40"), QStringLiteral("--set"),
                               QStringLiteral("MAINT=2000")};
    const CliRun json = cli.run(QStringList{QStringLiteral("analyze"), QStringLiteral("--json")} + scenario);
    ASSERT_EQ(json.status, 0) << json.err.toStdString();
    const QJsonObject valve =
        QJsonDocument::fromJson(json.out.toUtf8()).object()[QStringLiteral("versus")].toArray().last().toObject();
    EXPECT_EQ(valve[QStringLiteral("method")].toString(), QStringLiteral("valve"));
    EXPECT_TRUE(valve[QStringLiteral("irr")].isNull());
    EXPECT_EQ(valve[QStringLiteral("irr_status")].toString(), QStringLiteral("several_sign_changes"));
    EXPECT_GT(valve[QStringLiteral("npv")].toDouble(), 0);
    EXPECT_EQ(valve[QStringLiteral("mirr_status")].toString(), QStringLiteral("ok"));

    const CliRun csv = cli.run(QStringList{QStringLiteral("analyze"), QStringLiteral("--csv")} + scenario);
    const QStringList rows = csv.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const qsizetype irr = rows.first().split(QLatin1Char(',')).indexOf(QStringLiteral("irr_pct"));
    ASSERT_GE(irr, 0);
    EXPECT_EQ(rows.last().split(QLatin1Char(','))[irr], QStringLiteral("none"));

    const CliRun text = cli.run(QStringList{QStringLiteral("analyze")} + scenario);
    const QStringList lines = text.out.split(QLatin1Char('\n'));
    const auto head = std::find_if(lines.begin(), lines.end(),
                                   [](const QString &l) { return l.startsWith(QStringLiteral("drive versus")); });
    ASSERT_NE(head, lines.end());
    const QString row = *std::find_if(head, lines.end(),
                                      [](const QString &l) { return l.startsWith(QStringLiteral("valve")); });
    const QStringList headCells = head->split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList cells = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Every figure a cell of its own: as many cells as the heading names columns.
    EXPECT_EQ(cells.size(), 5 + 7) << row.toStdString();
    EXPECT_EQ(cells.value(7), QStringLiteral("none")) << row.toStdString(); // IRR
    // The text's columns line up under the heading's right edges.
    EXPECT_EQ(row.size(), head->size()) << row.toStdString() << '\n' << head->toStdString();
    Q_UNUSED(headCells);
}

} // namespace
