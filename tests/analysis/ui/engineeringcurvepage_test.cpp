#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "engineeringwindowfixture.h"
#include "analysis/ui/curvepointstable.h"
#include "analysis/ui/engineeringwindow.h"
#include "engine/engineeringanalysis.h"
#include "report/ui/chartview.h"

namespace {

// The engineering window of a pump project on its curve page.
struct CurvePageFixture : EngineeringWindowFixture
{
    explicit CurvePageFixture(ApplicationKind kind = ApplicationKind::Pump) : EngineeringWindowFixture(kind)
    {
        EngineeringSettings &s = state.project.engineering;
        s.set(EngineeringKey::DesignFlow, 72);
        s.set(EngineeringKey::DesignHead, 25);
        s.set(EngineeringKey::SystemStaticHead, 10);
        s.set(EngineeringKey::MinimumSpeed, 60);
        open(QSize(1280, 800), "EngCurvePage");
    }
    // Types a field's text as a user does and leaves the field.
    void typeIn(const char *name, const QString &text)
    {
        auto *field = in<QLineEdit>(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    double stored(EngineeringKey key) const { return state.project.engineering.value(key); }
};

} // namespace

// Pasted from a spreadsheet with a title row, the points become the project's; the charts then
// show the curve and the operating points, and follow a change of control.
TEST(EngineeringCurvePage, PastedPointsAndEveryInputReachTheCharts)
{
    CurvePageFixture w;
    w.in<QComboBox>("EngUnits")->setCurrentIndex(1);                         // SI, as the file keeps them
    EXPECT_FALSE(w.in<ChartView>("EngHeadChart")->model().lines.size() > 0); // generic: no sheet yet
    EXPECT_TRUE(w.in<QLineEdit>("ENG_STATIC")->isEnabled());
    w.in<QComboBox>("ENG_CURVE")->setCurrentIndex(1);
    EXPECT_FALSE(w.in<QLineEdit>("ENG_STATIC")->isEnabled()); // the sheet's system says it
    EXPECT_FALSE(w.in<QLineEdit>("ENG_LOAD")->isEnabled());
    auto *points = w.in<CurvePointsTable>("EngCurvePoints");
    points->setFocus();
    points->setCurrentCell(0, 0);
    QApplication::clipboard()->setText(
        QStringLiteral("Flow\tHead\tEff\n3.6\t34.5\t12\n18\t32.5\t40\n36\t30\t60\n72\t25\t80\n108\t20\t60\n"));
    QTest::keySequence(points, QKeySequence::Paste);
    EXPECT_EQ(engineeringSettingText(w.state.project.engineering, EngineeringKey::CurvePoints),
              QStringLiteral("3.6:34.5:12;18:32.5:40;36:30:60;72:25:80;108:20:60"));
    EXPECT_TRUE(w.state.project.modified);
    ASSERT_TRUE(w.window->data());
    EXPECT_TRUE(w.window->data()->results.curve);
    EXPECT_TRUE(w.in<QLabel>("EngNotes")
                    ->text()
                    .contains(QStringLiteral(
                        "Maker's curve: best efficiency 80.0 % at 72.0 m\u00b3/h; the design point takes")));
    const ChartModel &head = w.in<ChartView>("EngHeadChart")->model();
    EXPECT_GE(head.lines.size(), 2);
    EXPECT_FALSE(head.series[0].points.isEmpty()); // the drive's operating points
    EXPECT_FALSE(head.series[1].points.isEmpty()); // the valve's
    EXPECT_FALSE(w.in<ChartView>("EngEfficiencyChart")->model().lines.isEmpty());

    // Constant pressure raises the drive's points to the set-point head.
    const auto driveHeads = [&] {
        QVector<double> heads;
        for (const QPointF &p : w.in<ChartView>("EngHeadChart")->model().series[0].points)
            heads << p.y();
        return heads;
    };
    const QVector<double> onSystem = driveHeads();
    w.in<QComboBox>("ENG_CONTROL")->setCurrentIndex(1);
    EXPECT_EQ(w.state.project.engineering.value(EngineeringKey::Control), 1);
    for (double h : driveHeads())
        EXPECT_NEAR(h, 25, 1e-9);
    EXPECT_NE(driveHeads(), onSystem);

    // A cell that is no number is marked and named; the project keeps its last whole list.
    points->item(2, 1)->setText(QStringLiteral("3O"));
    EXPECT_TRUE(w.in<QLabel>("EngCurvePointsNote")->isVisible());
    EXPECT_EQ(w.in<QLabel>("EngCurvePointsNote")->text(), QStringLiteral("Point 3: \"3O\" is no number."));
    EXPECT_EQ(engineeringSettingText(w.state.project.engineering, EngineeringKey::CurvePoints),
              QStringLiteral("3.6:34.5:12;18:32.5:40;36:30:60;72:25:80;108:20:60"));
    points->item(2, 1)->setText(QStringLiteral("30"));
    EXPECT_FALSE(w.in<QLabel>("EngCurvePointsNote")->isVisible());

    // A design head above the curve: no figures, the note says why.
    w.in<QLineEdit>("ENG_DESIGNHEAD")->setFocus();
    w.in<QLineEdit>("ENG_DESIGNHEAD")->selectAll();
    QTest::keyClicks(w.in<QLineEdit>("ENG_DESIGNHEAD"), QStringLiteral("26"));
    EXPECT_FALSE(w.window->data());
    EXPECT_TRUE(w.in<QLabel>("EngNote")->text().contains(QStringLiteral("beyond the machine")));
    QTest::keyClick(w.in<QLineEdit>("ENG_DESIGNHEAD"), Qt::Key_Backspace);
    QTest::keyClicks(w.in<QLineEdit>("ENG_DESIGNHEAD"), QStringLiteral("5"));
    EXPECT_TRUE(w.window->data());

    if (const QByteArray shot = qgetenv("PELNIX_CURVE_SHOT"); !shot.isEmpty())
        w.window->grab().save(QString::fromLocal8Bit(shot));
    EXPECT_TRUE(w.messages.shown().empty());
}

// In US units the data sheet is typed in gpm, ft and HP (cfm and in. w.g. for a fan); the project
// keeps SI, the figures are those of the same sheet typed in SI, and the charts read in US units.
TEST(EngineeringCurvePage, UsUnitsAreTypedShownAndStoredInSi)
{
    CurvePageFixture w;
    auto *units = w.in<QComboBox>("EngUnits");
    ASSERT_EQ(units->currentText(), QStringLiteral("US (HP)"));
    w.in<QComboBox>("ENG_CURVE")->setCurrentIndex(1);
    w.in<QComboBox>("ENG_CURVEKIND")->setCurrentIndex(1); // shaft power
    w.typeIn("ENG_DESIGNFLOW", QStringLiteral("400"));
    w.typeIn("ENG_DESIGNHEAD", QStringLiteral("82"));
    w.typeIn("ENG_STATICHEAD", QStringLiteral("32.8"));
    w.typeIn("ENG_SETHEAD", QStringLiteral("90"));
    w.typeIn("ENG_MINSPEED", QStringLiteral("50"));
    EXPECT_DOUBLE_EQ(w.stored(EngineeringKey::DesignFlow), 400 * 0.227124707);
    EXPECT_DOUBLE_EQ(w.stored(EngineeringKey::DesignHead), 82 * 0.3048);
    EXPECT_DOUBLE_EQ(w.stored(EngineeringKey::SystemStaticHead), 32.8 * 0.3048);
    EXPECT_DOUBLE_EQ(w.stored(EngineeringKey::SetHead), 90 * 0.3048);
    EXPECT_EQ(w.stored(EngineeringKey::MinimumSpeed), 50); // % in either system
    auto *points = w.in<CurvePointsTable>("EngCurvePoints");
    EXPECT_EQ(points->horizontalHeaderItem(0)->text(), QStringLiteral("Flow, gpm"));
    EXPECT_EQ(points->horizontalHeaderItem(1)->text(), QStringLiteral("Head, ft"));
    EXPECT_EQ(points->horizontalHeaderItem(2)->text(), QStringLiteral("Power, HP"));
    points->setCurrentCell(0, 0);
    points->pasteText(QStringLiteral("0\t115\t5\n200\t105\t8\n400\t88\t11\n600\t60\t13.5\n"));
    const QString si = engineeringSettingText(w.state.project.engineering, EngineeringKey::CurvePoints);
    EngineeringSettings expected;
    std::vector<double> numbers;
    for (const auto &[gpm, ft, hp] :
         std::vector<std::array<double, 3>>{{0, 115, 5}, {200, 105, 8}, {400, 88, 11}, {600, 60, 13.5}})
        numbers.insert(numbers.end(), {gpm * 0.227124707, ft * 0.3048, hp * 0.745699872});
    expected.setList(EngineeringKey::CurvePoints, numbers);
    EXPECT_EQ(si, engineeringSettingText(expected, EngineeringKey::CurvePoints));

    // The same sheet typed in SI gives the same figures.
    ProjectModel typedInSi = w.state.project;
    typedInSi.engineering.set(EngineeringKey::DesignFlow, 400 * 0.227124707);
    typedInSi.engineering.set(EngineeringKey::DesignHead, 82 * 0.3048);
    typedInSi.engineering.set(EngineeringKey::SystemStaticHead, 32.8 * 0.3048);
    typedInSi.engineering.set(EngineeringKey::SetHead, 90 * 0.3048);
    typedInSi.engineering.setList(EngineeringKey::CurvePoints, numbers);
    const EngineeringOutcome bySi = AnalyzeProject(typedInSi, w.state.options, QLatin1Char(','));
    ASSERT_TRUE(w.window->data());
    ASSERT_TRUE(bySi.analysis);
    EXPECT_EQ(w.window->data()->results.method(EngineeringMethod::Drive)->kwh,
              bySi.analysis->results.method(EngineeringMethod::Drive)->kwh);
    EXPECT_EQ(w.window->data()->results.method(EngineeringMethod::Valve)->kwh,
              bySi.analysis->results.method(EngineeringMethod::Valve)->kwh);

    // The chart reads in gpm and ft: on the system curve the full-flow point is the design point.
    const ChartModel &head = w.in<ChartView>("EngHeadChart")->model();
    EXPECT_EQ(head.flowAxisTitle, QStringLiteral("Flow, gpm"));
    EXPECT_EQ(head.valueAxisTitle, QStringLiteral("Head, ft"));
    ASSERT_FALSE(head.series[0].points.isEmpty());
    EXPECT_NEAR(head.series[0].points.front().x(), 400, 1e-9);
    EXPECT_NEAR(head.series[0].points.front().y(), 82, 1e-9);
    // A light curve for the speeds of steps with duty, named by speed, at least 5 points apart.
    QVector<double> drawnSpeeds;
    for (const ChartSeries &line : head.lines)
        if (!line.endLabel.isEmpty())
            drawnSpeeds << line.endLabel.section(QLatin1Char(' '), 0, 0).toDouble();
    ASSERT_GE(drawnSpeeds.size(), 3);
    for (qsizetype i = 1; i < drawnSpeeds.size(); ++i)
        EXPECT_GE(drawnSpeeds[i - 1] - drawnSpeeds[i], 5 - 0.5);
    for (double speed : drawnSpeeds) {
        bool ranThere = false;
        for (const EngineeringStep &st : w.window->data()->results.method(EngineeringMethod::Drive)->steps)
            ranThere = ranThere || (st.hours > 0 && std::abs(st.speedFraction * 100 - speed) <= 0.5);
        EXPECT_TRUE(ranThere) << speed;
    }
    // Efficiency stays in % whatever the units: the drive's full-flow point is the curve's at 400 gpm.
    const ChartModel &efficiency = w.in<ChartView>("EngEfficiencyChart")->model();
    EXPECT_EQ(efficiency.flowAxisTitle, QStringLiteral("Flow, gpm"));
    ASSERT_FALSE(efficiency.series[0].points.isEmpty());
    EXPECT_NEAR(efficiency.series[0].points.front().x(), 400, 1e-9);
    EXPECT_NEAR(efficiency.series[0].points.front().y(),
                w.window->data()->results.method(EngineeringMethod::Drive)->steps[0].efficiency * 100, 1e-9);
    for (const QPointF &p : efficiency.lines[0].points)
        EXPECT_LE(p.y(), 100);
    EXPECT_TRUE(w.in<QLabel>("EngNotes")->text().contains(QStringLiteral(" gpm; the design point takes")))
        << w.in<QLabel>("EngNotes")->text().toStdString();
    if (const QByteArray shot = qgetenv("PELNIX_CURVE_SHOT_US"); !shot.isEmpty())
        w.window->grab().save(QString::fromLocal8Bit(shot));

    // SI shows the file's values; back in US units they read as typed.
    w.state.project.modified = false;
    units->setCurrentIndex(1);
    EXPECT_EQ(w.in<QLineEdit>("ENG_DESIGNFLOW")->text(), QStringLiteral("90.8498828"));
    EXPECT_EQ(points->horizontalHeaderItem(0)->text(), QStringLiteral("Flow, m\u00b3/h"));
    EXPECT_EQ(points->item(1, 0)->text(), QStringLiteral("45.4249414"));
    EXPECT_EQ(w.in<ChartView>("EngHeadChart")->model().flowAxisTitle, QStringLiteral("Flow, m\u00b3/h"));
    units->setCurrentIndex(0);
    EXPECT_EQ(w.in<QLineEdit>("ENG_DESIGNFLOW")->text(), QStringLiteral("400"));
    EXPECT_EQ(points->item(3, 2)->text(), QStringLiteral("13.5"));
    EXPECT_FALSE(w.state.project.modified);

    // A round SI value shows rounded in US units; leaving its field, or editing another point,
    // keeps the exact value.
    units->setCurrentIndex(1);
    w.typeIn("ENG_DESIGNFLOW", QStringLiteral("72"));
    points->item(0, 0)->setText(QStringLiteral("3.6"));
    units->setCurrentIndex(0);
    EXPECT_EQ(w.in<QLineEdit>("ENG_DESIGNFLOW")->text(), QStringLiteral("317.006"));
    EXPECT_EQ(points->item(0, 0)->text(), QStringLiteral("15.8503"));
    w.state.project.modified = false;
    w.in<QLineEdit>("ENG_DESIGNHEAD")->setFocus();
    QTest::keyClick(w.in<QLineEdit>("ENG_DESIGNHEAD"), Qt::Key_Tab);
    QTest::keyClick(w.in<QLineEdit>("ENG_DESIGNFLOW"), Qt::Key_Return);
    EXPECT_EQ(w.stored(EngineeringKey::DesignFlow), 72);
    points->item(3, 2)->setText(QStringLiteral("13.4"));
    EXPECT_TRUE(w.state.project.modified);
    EXPECT_EQ(w.state.project.engineering.list(EngineeringKey::CurvePoints)[0], 3.6);
    EXPECT_DOUBLE_EQ(w.state.project.engineering.list(EngineeringKey::CurvePoints)[11], 13.4 * 0.745699872);

    // A US value beyond the file's range is held at its end (1,000,000 m³/h) with a beep.
    const int beeps = w.messages.beeps();
    w.typeIn("ENG_DESIGNFLOW", QStringLiteral("5000000"));
    EXPECT_EQ(w.stored(EngineeringKey::DesignFlow), 1000000);
    EXPECT_EQ(w.messages.beeps(), beeps + 1);
    EXPECT_EQ(w.in<QLineEdit>("ENG_DESIGNFLOW")->text(), QStringLiteral("4402868"));
    EXPECT_TRUE(w.messages.shown().empty());
}

// A fan's sheet reads in cfm and in. w.g.
TEST(EngineeringCurvePage, FanInUsUnitsTakesCfmAndInchesOfWater)
{
    CurvePageFixture w(ApplicationKind::Fan);
    w.typeIn("ENG_DESIGNFLOW", QStringLiteral("10000"));
    w.typeIn("ENG_DESIGNHEAD", QStringLiteral("2.5"));
    EXPECT_DOUBLE_EQ(w.stored(EngineeringKey::DesignFlow), 10000 * 1.699010796);
    EXPECT_DOUBLE_EQ(w.stored(EngineeringKey::DesignHead), 2.5 * 249.08891);
    auto *points = w.in<CurvePointsTable>("EngCurvePoints");
    EXPECT_EQ(points->horizontalHeaderItem(0)->text(), QStringLiteral("Flow, cfm"));
    EXPECT_EQ(points->horizontalHeaderItem(1)->text(), QStringLiteral("Pressure, in. w.g."));
    EXPECT_EQ(points->horizontalHeaderItem(2)->text(), QStringLiteral("Efficiency, %"));
}
