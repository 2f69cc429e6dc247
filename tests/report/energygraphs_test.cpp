/*
 * Tests EnergyGraphSet, which keeps one ChartModel per graph type from 1 to GraphTypeCount, each
 * with five series slots, and checks what DrawCostGraph, draw, DrawHoursGraph, ClearGraphSeries,
 * ApplyFillPattern and the view setters leave in those models. It also tests the separate duty
 * chart from dutyChartModel. Expected points come from expectedPoints, which rebuilds them from a
 * results array read in reverse, and legendEntries reads a chart's legend in its drawOrder. State
 * carried between calls matters: a later drawing must replace everything an earlier cost graph
 * set, while the fill pattern and view settings must outlast drawing.
 */
#include <gtest/gtest.h>

#include "chartfixture.h"
#include "report/energygraphs.h"

namespace {

// The only graph type whose series are horizontal (ChartKindsPerGraphType checks this), so flow
// and value trade axes.
constexpr int HorizontalChart = 3;
// The point chart's value-axis title is the only one without a trailing space.
constexpr int PointChart = 4;

// The eleven points a shown series must hold: the origin, then flows 10 … 100 with the value of the
// step read from the results (entry 0 is 100 % flow); flow and value swap on the horizontal chart.
template<typename Values>
QVector<QPointF> expectedPoints(const Values &values, int graphType)
{
    // The origin always comes first, so a shown series holds eleven points.
    QVector<QPointF> pts{QPointF(0, 0)};
    for (int i = 1; i <= 10; ++i) {
        const double flow = 10.0 * i;
        // Reads the results backwards: at i = 1 (10 % flow) entry 9 is read, and at i = 10 (100 %
        // flow) entry 0 is read. The size_t index lets both std::array and vector-like results be
        // passed.
        const double v = static_cast<double>(values[static_cast<size_t>(10 - i)]);
        pts.append(graphType == HorizontalChart ? QPointF(v, flow) : QPointF(flow, v));
    }
    return pts;
}

QStringList legendEntries(const ChartModel &c)
{
    // Lists titles in draw order, not slot order, so a chart with drawOrder {1, 2, 0, 3, 4} names
    // slot 2 before slot 1.
    QStringList names;
    for (int slot : c.drawOrder) {
        const ChartSeries &s = c.series[static_cast<size_t>(slot)];
        // All three flags must hold, so a hidden chart legend yields an empty list even for shown
        // series.
        if (s.visible && s.listedInLegend && c.legendVisible)
            names << s.title;
    }
    return names;
}

// One cost-graph expectation per application kind and custom-method choice. Each array is indexed
// by slot from 0 to 4.
struct CostCase
{
    const char *name;
    ApplicationKind kind;
    // Passed with custom2 to customOptions to switch the two custom methods on or off.
    bool custom1;
    bool custom2;
    // Expected visibility for each slot.
    std::array<bool, 5> shown;
    // Expected series titles; hidden slots expect an empty title.
    std::array<const char *, 5> names;
    // The result set whose operatingCost a shown slot plots; nullopt marks a slot that plots
    // nothing.
    std::array<std::optional<ResultSet>, 5> sets;
    // Expected chart title, shared by every graph type.
    const char *title;
};

// Fan shows slots 1 to 3 and pump shows slots 1 and 2. Custom 1 fills slot 4 and custom 2 fills
// slot 5 whatever the kind, so the pump with custom 2 shows slot 5 while slots 3 and 4 stay
// hidden.
const CostCase CostCases[] = {
    {"fan",
     ApplicationKind::Fan,
     false,
     false,
     {true, true, true, false, false},
     {"Inverter", "Outlet Damper", "Inlet Vane", "", ""},
     {ResultSet::VfdFan, ResultSet::Damper, ResultSet::InletVane, std::nullopt, std::nullopt},
     "Annual Operating Cost / Fan Application"},
    {"pump",
     ApplicationKind::Pump,
     false,
     false,
     {true, true, false, false, false},
     {"Inverter", "Throttling Valve", "", "", ""},
     {ResultSet::VfdPump, ResultSet::Valve, std::nullopt, std::nullopt, std::nullopt},
     "Annual Operating Cost / Pumping Application"},
    {"fan with both customs",
     ApplicationKind::Fan,
     true,
     true,
     {true, true, true, true, true},
     {"Inverter", "Outlet Damper", "Inlet Vane", "Eddy Current", "Two Speed Motor"},
     {ResultSet::VfdFan, ResultSet::Damper, ResultSet::InletVane, ResultSet::Custom1, ResultSet::Custom2},
     "Annual Operating Cost / Fan Application"},
    {"pump with custom 2",
     ApplicationKind::Pump,
     false,
     true,
     {true, true, false, false, true},
     {"Inverter", "Throttling Valve", "", "", "Two Speed Motor"},
     {ResultSet::VfdPump, ResultSet::Valve, std::nullopt, std::nullopt, ResultSet::Custom2},
     "Annual Operating Cost / Pumping Application"},
};

} // namespace

// A single cost drawing must set the same titles, colours and points on all chart types.
TEST(EnergyGraphs, CostGraphSeriesOnEveryChart)
{
    const EstimationResults results = sampleResults();
    for (const CostCase &tc : CostCases) {
        SCOPED_TRACE(tc.name);
        // A fresh set for each case, so nothing from the previous case can satisfy the checks.
        EnergyGraphSet graphs;
        graphs.DrawCostGraph(tc.kind, results, customOptions(tc.custom1, tc.custom2));
        for (int type = 1; type <= GraphTypeCount; ++type) {
            SCOPED_TRACE(type);
            const ChartModel &c = graphs.chart(type);
            EXPECT_EQ(c.title, QString::fromLatin1(tc.title));
            EXPECT_EQ(c.valueAxisTitle, type == PointChart ? "Operating cost $" : "Operating cost $ ");
            EXPECT_EQ(c.flowAxisTitle, "Percentage Flow (%)");
            // The bottom and left axis titles swap only on the horizontal chart; elsewhere flow is
            // at the bottom and the value on the left.
            EXPECT_EQ(c.bottomAxisTitle(), type == HorizontalChart ? "Operating cost $ " : "Percentage Flow (%)");
            EXPECT_EQ(c.leftAxisTitle(), type == HorizontalChart ? "Percentage Flow (%)" : c.valueAxisTitle);
            for (size_t k = 0; k < 5; ++k) {
                const ChartSeries &s = c.series[k];
                EXPECT_EQ(s.visible, tc.shown[k]) << "slot " << k + 1;
                EXPECT_EQ(s.title, QString::fromLatin1(tc.names[k])) << "slot " << k + 1;
                // Colour depends only on the 1-based slot number, whether or not the slot is
                // shown.
                EXPECT_EQ(s.color, slotColor(static_cast<int>(k) + 1));
                if (tc.shown[k] && tc.sets[k]) {
                    EXPECT_EQ(s.points, expectedPoints(results.method(*tc.sets[k]).operatingCost, type)) << k + 1;
                } else {
                    // A hidden slot is not emptied: it keeps just the origin.
                    EXPECT_EQ(s.points, QVector<QPointF>{QPointF(0, 0)}) << "slot " << k + 1;
                }
            }
        }
    }
}

TEST(EnergyGraphs, LegendListsShownMethodsInSeriesOrder)
{
    const EstimationResults results = sampleResults();
    EnergyGraphSet graphs;
    graphs.DrawCostGraph(ApplicationKind::Pump, results, customOptions(true, false));
    // Chart 5 draws in slot order (drawOrder 0 to 4), so its legend follows the slots.
    EXPECT_EQ(legendEntries(graphs.chart(5)), QStringList({"Inverter", "Throttling Valve", "Eddy Current"}));
    // The area chart holds slot 2, 3, 1, 4, 5 so the damper's area lies under the VFD's.
    EXPECT_EQ(legendEntries(graphs.chart(1)), QStringList({"Throttling Valve", "Inverter", "Eddy Current"}));
    // Redrawing the same set as a fan without customs must replace the pump's names and drop the
    // custom entry.
    graphs.DrawCostGraph(ApplicationKind::Fan, results, customOptions(false, false));
    EXPECT_EQ(legendEntries(graphs.chart(2)), QStringList({"Inverter", "Outlet Damper", "Inlet Vane"}));
}

TEST(EnergyGraphs, HoursAndTimeGraphsPlotSlotThreeOnlyUnlisted)
{
    const EstimationResults results = sampleResults();
    struct Case
    {
        EnergyGraph graph;
        ApplicationKind kind;
        const char *legend;
        const char *title;
        const char *valueTitle;
    };
    // The hours legend text differs between fan and pump, while the time graph uses one legend for
    // both kinds.
    const Case cases[] = {
        {EnergyGraph::Hours, ApplicationKind::Fan, "%Flow/Annual Hours",
         "Annual Hours of operation per percentage Flow Graph for Fans", "Annual Hours "},
        {EnergyGraph::Hours, ApplicationKind::Pump, "%Flow/Annual Hrs",
         "Annual Hours of operation per percentage Flow Graph for Pumps", "Annual Hours "},
        {EnergyGraph::Time, ApplicationKind::Fan, "Flow(%)/Time(%)",
         "Percentage Time per percentage Flow Graph for Fans", "Percentage Time (%) "},
        {EnergyGraph::Time, ApplicationKind::Pump, "Flow(%)/Time(%)",
         "Percentage Time per percentage Flow Graph for Pumps", "Percentage Time (%) "},
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.title);
        EnergyGraphSet graphs;
        // A cost graph with both customs first: nothing of it may survive.
        graphs.DrawCostGraph(tc.kind, results, customOptions(true, true));
        // draw picks the graph from its first argument. Both customs are requested, yet only slot
        // 3 may show.
        graphs.draw(tc.graph, tc.kind, results, customOptions(true, true));
        // Every other slot's legend name must be cleared, including those the earlier cost graph
        // set.
        for (int slot = 1; slot <= 5; ++slot)
            EXPECT_EQ(graphs.legendName(slot), slot == 3 ? QString::fromLatin1(tc.legend) : QString());
        for (int type = 1; type <= GraphTypeCount; ++type) {
            const ChartModel &c = graphs.chart(type);
            EXPECT_EQ(c.title, QString::fromLatin1(tc.title));
            QString valueTitle = QString::fromLatin1(tc.valueTitle);
            // Drops the trailing space, matching the point chart's value title.
            if (type == PointChart)
                valueTitle.chop(1);
            EXPECT_EQ(c.valueAxisTitle, valueTitle);
            // Slot 3 is visible but not listed in the legend, so the legend is empty.
            EXPECT_TRUE(legendEntries(c).isEmpty());
            for (size_t k = 0; k < 5; ++k) {
                EXPECT_EQ(c.series[k].visible, k == 2);
                if (k != 2) {
                    EXPECT_EQ(c.series[k].points, QVector<QPointF>{QPointF(0, 0)});
                }
            }
            const ChartSeries &s = c.series[2];
            EXPECT_FALSE(s.listedInLegend);
            // Hours plot the per-step hours of the kind; the time graph plots the kind's duty
            // percentages.
            if (tc.graph == EnergyGraph::Hours) {
                EXPECT_EQ(s.points,
                          expectedPoints(tc.kind == ApplicationKind::Fan ? results.stepHoursFan : results.stepHoursPump,
                                         type));
            } else {
                EXPECT_EQ(s.points,
                          expectedPoints(tc.kind == ApplicationKind::Fan ? results.dutyFan : results.dutyPump, type));
            }
        }
        // The cost graph switches the legend entry of slot 3 back on.
        graphs.DrawCostGraph(ApplicationKind::Fan, results, customOptions(false, false));
        // The cost graph must list slot 3 again; with fan and no customs that makes three entries.
        EXPECT_TRUE(graphs.chart(5).series[2].listedInLegend);
        EXPECT_EQ(legendEntries(graphs.chart(5)).size(), 3);
    }
}

TEST(EnergyGraphs, ClearEmptiesEverySeriesAndName)
{
    EnergyGraphSet graphs;
    graphs.DrawCostGraph(ApplicationKind::Fan, sampleResults(), customOptions(true, true));
    // After clearing, points must be empty, unlike a hidden slot after drawing, which keeps the
    // origin.
    graphs.ClearGraphSeries();
    for (int type = 1; type <= GraphTypeCount; ++type)
        for (const ChartSeries &s : graphs.chart(type).series)
            EXPECT_TRUE(s.points.isEmpty());
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_TRUE(graphs.legendName(slot).isEmpty());
}

TEST(EnergyGraphs, FillPatternOnlyOnPointAndBarChartsAndSurvivesDrawing)
{
    EnergyGraphSet graphs;
    // Set before any drawing; the two drawings that follow must not reset it.
    graphs.ApplyFillPattern(true);
    graphs.DrawHoursGraph(ApplicationKind::Fan, sampleResults());
    graphs.DrawCostGraph(ApplicationKind::Pump, sampleResults(), customOptions(true, true));
    // Each slot has its own hatch on types 3, 4 and 5; the other types stay Solid.
    const std::array<HatchStyle, 5> hatches{HatchStyle::BackwardDiagonal, HatchStyle::Cross, HatchStyle::DiagonalCross,
                                            HatchStyle::ForwardDiagonal, HatchStyle::Horizontal};
    for (int type = 1; type <= GraphTypeCount; ++type) {
        const bool hatched = type == 3 || type == 4 || type == 5;
        for (size_t k = 0; k < 5; ++k)
            EXPECT_EQ(graphs.chart(type).series[k].hatch, hatched ? hatches[k] : HatchStyle::Solid) << type;
    }
    // Turning the pattern off makes every series on every chart Solid again.
    graphs.ApplyFillPattern(false);
    for (int type = 1; type <= GraphTypeCount; ++type)
        for (const ChartSeries &s : graphs.chart(type).series)
            EXPECT_EQ(s.hatch, HatchStyle::Solid);
}

TEST(EnergyGraphs, ViewSettingsReachAllSixChartsAndStayInRange)
{
    EnergyGraphSet graphs;
    graphs.set3D(false);
    graphs.setDepth(100);
    graphs.setOrthogonal(false);
    graphs.setRotation(300);
    for (int type = 1; type <= GraphTypeCount; ++type)
        EXPECT_EQ(graphs.chart(type).view, (View3D{false, 100, false, 300}));
    // Out-of-range values are clamped: depth 0 becomes 1 and rotation 400 becomes 360.
    graphs.setDepth(0);
    graphs.setRotation(400);
    for (int type = 1; type <= GraphTypeCount; ++type)
        EXPECT_EQ(graphs.chart(type).view, (View3D{false, 1, false, 360}));
    // Drawing keeps the view.
    graphs.DrawCostGraph(ApplicationKind::Fan, sampleResults(), customOptions(false, false));
    // Drawing a cost graph leaves the clamped view unchanged.
    EXPECT_EQ(graphs.chart(4).view, (View3D{false, 1, false, 360}));
}

TEST(EnergyGraphs, ChartKindsPerGraphType)
{
    // A fresh set: each type has its series kind, 3D on and depth 15.
    EnergyGraphSet graphs;
    const SeriesKind kinds[] = {SeriesKind::Area,  SeriesKind::Line, SeriesKind::HorizontalBar,
                                SeriesKind::Point, SeriesKind::Bar,  SeriesKind::FastLine};
    for (int type = 1; type <= GraphTypeCount; ++type) {
        EXPECT_EQ(graphs.chart(type).kind, kinds[type - 1]);
        EXPECT_EQ(graphs.chart(type).horizontal, type == 3);
        EXPECT_TRUE(graphs.chart(type).view.on);
        EXPECT_EQ(graphs.chart(type).view.depth, 15);
    }
    // Zero-based slots, so the area chart draws slots 2, 3, 1, 4, 5.
    EXPECT_EQ(graphs.chart(1).drawOrder, (std::array<int, 5>{1, 2, 0, 3, 4}));
    EXPECT_EQ(graphs.chart(5).drawOrder, (std::array<int, 5>{0, 1, 2, 3, 4}));
}

TEST(EnergyGraphs, FullDutyAtFullFlowGivesHoursOnlyAtHundredPercent)
{
    ProgramOptions options;
    SetupFields fields;
    // Fills the options with their defaults before estimating.
    ResetEfficiencyDefaults(options, fields);
    EstimationResults results;
    // Entry 0 is 100 % flow, so all of the time is at full flow.
    results.dutyTexts = {"100", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
    SystemDataTexts texts;
    texts.fields = {"24", "7", "52", "10", "50", "93", "97", "0", "10000"};
    // The test requires an empty optional from CalculateEstimation before it draws.
    ASSERT_FALSE(CalculateEstimation(ApplicationKind::Fan, texts, options, results).has_value());
    ASSERT_GT(results.annualHours, 0);
    EnergyGraphSet graphs;
    graphs.DrawHoursGraph(ApplicationKind::Fan, results);
    // Chart 5, slot 3, where the hours graph puts its only series.
    const QVector<QPointF> &pts = graphs.chart(5).series[2].points;
    ASSERT_EQ(pts.size(), 11);
    // The origin and flows 10 % to 90 % get zero hours; only the 100 % point carries the annual
    // hours.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(pts[i].y(), 0.0) << i;
    EXPECT_DOUBLE_EQ(pts[10].y(), results.annualHours);
}

TEST(DutyChart, BarsFromTheDutyPercentsOfTheKind)
{
    EstimationResults results = sampleResults();
    for (ApplicationKind kind : {ApplicationKind::Fan, ApplicationKind::Pump}) {
        // The third argument is true only for the fan.
        const ChartModel c = dutyChartModel(kind, results, kind == ApplicationKind::Fan);
        EXPECT_EQ(c.title, "          Duty Cycle");
        EXPECT_EQ(c.bottomAxisTitle(), "Flow (%)");
        EXPECT_EQ(c.leftAxisTitle(), "Time (%)");
        EXPECT_EQ(c.kind, SeriesKind::Bar);
        EXPECT_FALSE(c.legendVisible);
        EXPECT_FALSE(c.view.on);
        // The x range runs from 0 to 105 and y starts at 0 with no upper bound.
        EXPECT_EQ(c.xRange.min, 0.0);
        EXPECT_EQ(c.xRange.max, 105.0);
        EXPECT_EQ(c.yRange.min, 0.0);
        EXPECT_FALSE(c.yRange.max.has_value());
        // A single bar series, blue for fans and red for pumps.
        EXPECT_EQ(c.series[0].color, kind == ApplicationKind::Fan ? QColor(0, 0, 255) : QColor(255, 0, 0));
        // Type 5 is not horizontal, so flow lies on x, as in the bar chart.
        EXPECT_EQ(c.series[0].points,
                  expectedPoints(kind == ApplicationKind::Fan ? results.dutyFan : results.dutyPump, 5));
        // Slots 2 to 5 stay hidden.
        for (size_t k = 1; k < 5; ++k)
            EXPECT_FALSE(c.series[k].visible);
    }
}
