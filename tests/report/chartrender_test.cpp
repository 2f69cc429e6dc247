#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "chartfixture.h"
#include "report/chartaxis.h"
#include "report/chartprojection.h"
#include "report/charthatch.h"
#include "report/chartrenderer.h"
#include "report/energygraphs.h"
#include "report/graphpicture.h"

namespace {

QImage render(const ChartModel &chart, QSize size = QSize(775, 500), QPointF pan = {})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter p(&image);
    renderChart(p, QRectF(QPointF(0, 0), QSizeF(size)), chart, pan);
    return image;
}

EnergyGraphSet costGraphs(ApplicationKind kind = ApplicationKind::Fan)
{
    EnergyGraphSet graphs;
    graphs.DrawCostGraph(kind, sampleResults(), customOptions(true, true));
    return graphs;
}

} // namespace

TEST(ChartAxis, RoundTicksWithinTheRange)
{
    struct Case
    {
        double lo, hi, length, spacing;
        std::optional<double> fixedMin, fixedMax;
        double min, max, step;
        int decimals;
    };
    const Case cases[] = {
        {0, 4923.7, 380, 30, {}, {}, 0, 5000, 500, 0}, {0, 12345, 600, 60, {}, {}, 0, 14000, 2000, 0},
        {0, 24, 380, 30, {}, {}, 0, 24, 2, 0},         {-5, 105, 600, 30, -5.0, 105.0, -5, 105, 10, 0},
        {0, 24, 150, 30, 0.0, {}, 0, 25, 5, 0},        {0, 0.8, 300, 30, {}, {}, 0, 0.8, 0.1, 1},
        {0, 0, 300, 30, {}, {}, 0, 1, 0.1, 1}, // a flat series still gets an axis
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.hi);
        const AxisScale s = niceScale(tc.lo, tc.hi, tc.length, tc.spacing, tc.fixedMin, tc.fixedMax);
        EXPECT_DOUBLE_EQ(s.min, tc.min);
        EXPECT_NEAR(s.max, tc.max, 1e-9);
        EXPECT_NEAR(s.step, tc.step, 1e-12);
        EXPECT_EQ(s.decimals, tc.decimals);
        ASSERT_FALSE(s.ticks.isEmpty());
        EXPECT_GE(s.ticks.front(), s.min - 1e-9);
        EXPECT_LE(s.ticks.back(), s.max + 1e-9);
        EXPECT_LE(static_cast<double>(s.ticks.size() - 1) * tc.spacing, tc.length + tc.spacing);
    }
}

TEST(ChartAxis, LabelsUseTheThousandsSeparatorAndPanKeepsRoundTicks)
{
    EXPECT_EQ(tickLabel(12000, 0, QLatin1Char(',')), "12,000");
    EXPECT_EQ(tickLabel(1500000, 0, QLatin1Char('.')), "1.500.000");
    EXPECT_EQ(tickLabel(0.5, 1, QLatin1Char(',')), "0.5");
    const AxisScale s = niceScale(0, 100, 600, 30);
    const AxisScale moved = shiftedScale(s, 0.25);
    EXPECT_DOUBLE_EQ(moved.min, s.min + 0.25 * s.span());
    for (double t : moved.ticks) {
        EXPECT_GE(t, moved.min - 1e-9);
        EXPECT_NEAR(std::remainder(t, s.step), 0, 1e-9);
    }
}

TEST(ChartHatch, SegmentsAreClippedToConvexFaces)
{
    const QPolygonF square({QPointF(0, 0), QPointF(10, 0), QPointF(10, 10), QPointF(0, 10)});
    const QPolygonF reversed({QPointF(0, 10), QPointF(10, 10), QPointF(10, 0), QPointF(0, 0)});
    for (const QPolygonF &poly : {square, reversed}) {
        QPointF a(-5, 5), b(15, 5);
        ASSERT_TRUE(clipToConvex(a, b, poly));
        EXPECT_EQ(a, QPointF(0, 5));
        EXPECT_EQ(b, QPointF(10, 5));
        QPointF c(-5, -5), d(15, 15);
        ASSERT_TRUE(clipToConvex(c, d, poly));
        EXPECT_NEAR(c.x(), 0, 1e-9);
        EXPECT_NEAR(d.x(), 10, 1e-9);
        QPointF e(-5, 20), f(15, 20);
        EXPECT_FALSE(clipToConvex(e, f, poly));
    }
}

TEST(ChartRender, ViewSettingsChangeThePicture)
{
    for (int type = 1; type <= GraphTypeCount; ++type) {
        SCOPED_TRACE(type);
        EnergyGraphSet graphs = costGraphs();
        const QImage threeD = render(graphs.chart(type));
        graphs.set3D(false);
        const QImage flat = render(graphs.chart(type));
        EXPECT_NE(threeD, flat);
        graphs.set3D(true);
        graphs.setDepth(1);
        const QImage shallow = render(graphs.chart(type));
        graphs.setDepth(100);
        const QImage deep = render(graphs.chart(type));
        EXPECT_NE(shallow, deep);
        graphs.setOrthogonal(false);
        graphs.setRotation(300);
        const QImage rotated = render(graphs.chart(type));
        EXPECT_NE(rotated, deep);
        graphs.setRotation(340);
        EXPECT_NE(render(graphs.chart(type)), rotated);
        // With 3D off, depth and rotation change nothing.
        graphs.set3D(false);
        EXPECT_EQ(render(graphs.chart(type)), flat);
    }
}

TEST(ChartRender, HatchingChangesBarChartsButNotTheAreaChart)
{
    for (bool threeD : {false, true}) {
        EnergyGraphSet graphs = costGraphs();
        graphs.set3D(threeD);
        std::array<QImage, 7> solid;
        for (int type = 1; type <= GraphTypeCount; ++type)
            solid[type] = render(graphs.chart(type));
        graphs.ApplyFillPattern(true);
        for (int type = 1; type <= GraphTypeCount; ++type) {
            const bool hatched = type == 3 || type == 4 || type == 5;
            EXPECT_EQ(render(graphs.chart(type)) != solid[type], hatched) << type << " 3D " << threeD;
        }
    }
}

TEST(ChartRender, OnlyShownSeriesAreDrawn)
{
    const EnergyGraphSet graphs = costGraphs(ApplicationKind::Pump); // pump: slot 3 hidden
    for (int type = 1; type <= GraphTypeCount; ++type) {
        ChartModel changed = graphs.chart(type);
        // Points of a hidden series must not show, whatever they are.
        changed.series[2].points = {QPointF(50, 3000), QPointF(90, 4000)};
        EXPECT_EQ(render(changed), render(graphs.chart(type))) << type;
        changed.series[2].visible = true;
        changed.series[2].title = QStringLiteral("Ghost");
        EXPECT_NE(render(changed), render(graphs.chart(type))) << type;
    }
}

TEST(ChartRender, DrawsInsideItsAreaOnWhite)
{
    const EnergyGraphSet graphs = costGraphs();
    for (int type = 1; type <= GraphTypeCount; ++type) {
        QImage image(900, 700, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter p(&image);
        const QRect area(60, 80, 775, 500);
        renderChart(p, area, graphs.chart(type));
        p.end();
        int outside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!area.contains(x, y) && image.pixel(x, y) != QColor(Qt::magenta).rgb())
                    ++outside;
        EXPECT_EQ(outside, 0) << type;
        EXPECT_EQ(QColor(image.pixel(area.left() + 2, area.top() + 2)), QColor(Qt::white));
        EXPECT_EQ(QColor(image.pixel(area.right() - 2, area.bottom() - 2)), QColor(Qt::white));
    }
}

TEST(ChartRender, PanMovesTheAxesAndZeroPanIsTheDefault)
{
    const EnergyGraphSet graphs = costGraphs();
    const QImage still = render(graphs.chart(5));
    EXPECT_EQ(render(graphs.chart(5), QSize(775, 500), QPointF(0, 0)), still);
    EXPECT_NE(render(graphs.chart(5), QSize(775, 500), QPointF(80, -40)), still);
}

TEST(ChartRender, PrinterResolutionGivesTheSameLayoutScaledUp)
{
    const EnergyGraphSet graphs = costGraphs();
    QImage screen = render(graphs.chart(5), QSize(400, 300));
    QImage print(1600, 1200, QImage::Format_RGB32);
    print.setDotsPerMeterX(qRound(384 / 0.0254));
    print.setDotsPerMeterY(qRound(384 / 0.0254));
    print.fill(Qt::magenta);
    QPainter p(&print);
    renderChart(p, QRectF(0, 0, 1600, 1200), graphs.chart(5));
    p.end();
    const QImage down = print.scaled(400, 300, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Same picture within antialiasing: compare the share of clearly different pixels.
    int different = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const QColor a(screen.pixel(x, y)), b(down.pixel(x, y));
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 200)
                ++different;
        }
    EXPECT_LT(different, 400 * 300 / 20);
}

TEST(GraphPicture, WritesAnSvgAndReportsAnUnwritablePath)
{
    QTemporaryDir dir;
    const EnergyGraphSet graphs = costGraphs();
    const QString path = dir.filePath(QStringLiteral("PELNIX_EE1.svg"));
    ASSERT_TRUE(saveChartPicture(path, graphs.chart(5), QSize(775, 500)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("Annual Operating Cost / Fan Application"));
    EXPECT_TRUE(svg.contains("Eddy Current"));
    EXPECT_FALSE(saveChartPicture(dir.filePath(QStringLiteral("missing/folder/x.svg")), graphs.chart(5), QSize(775, 500)));
    EXPECT_FALSE(saveChartPicture(dir.filePath(QStringLiteral("empty.svg")), graphs.chart(5), QSize()));
}

namespace {

// Pixels where two pictures of the same size differ by more than antialiasing noise.
QImage differenceMask(const QImage &a, const QImage &b, int grow = 0)
{
    QImage mask(a.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor ca(a.pixel(x, y)), cb(b.pixel(x, y));
            if (std::abs(ca.red() - cb.red()) + std::abs(ca.green() - cb.green()) + std::abs(ca.blue() - cb.blue()) <= 24)
                continue;
            for (int dy = -grow; dy <= grow; ++dy)
                for (int dx = -grow; dx <= grow; ++dx)
                    if (a.rect().contains(x + dx, y + dy))
                        mask.setPixel(x + dx, y + dy, 255);
        }
    return mask;
}

// The chart of graph type `type` (3 horizontal bar, 4 point, 5 bar) turned to `rotation`.
ChartModel turnedChart(int type, int rotation, bool hatched)
{
    EnergyGraphSet graphs = costGraphs();
    graphs.ApplyFillPattern(hatched);
    ChartModel chart = graphs.chart(type);
    chart.view.orthogonal = false;
    chart.view.rotation = rotation;
    return chart;
}

} // namespace

TEST(ChartHatch, LinesNeverLeaveTheirFaceAtAnyTurn)
{
    // Where the hatched picture differs from the solid one must be a place where the series'
    // colours show at all (the solid picture differs there from one in other colours).
    for (int type : {3, 4, 5})
        for (int rotation : {270, 271, 300, 345, 359, 360}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " rotation " << rotation);
            const ChartModel solid = turnedChart(type, rotation, false);
            ChartModel recoloured = solid;
            for (ChartSeries &s : recoloured.series)
                s.color = QColor(255 - s.color.red(), 128, 255 - s.color.blue());
            const QImage faces = differenceMask(render(solid), render(recoloured), 2);
            const QImage hatchedDiff = differenceMask(render(turnedChart(type, rotation, true)), render(solid));
            int escaped = 0;
            for (int y = 0; y < faces.height(); ++y)
                for (int x = 0; x < faces.width(); ++x)
                    if (qGray(hatchedDiff.pixel(x, y)) && !qGray(faces.pixel(x, y)))
                        ++escaped;
            EXPECT_EQ(escaped, 0);
        }
}

TEST(ChartHatch, EdgeOnFacesAndParallelLinesGetNoHatch)
{
    // A face seen edge-on (all corners on one vertical line) and a line along an edge's outside.
    const QPolygonF edgeOn({QPointF(5, 0), QPointF(5, 10), QPointF(5, 12), QPointF(5, 2)});
    QPointF a(5, -50), b(5, 50);
    EXPECT_FALSE(clipToConvex(a, b, edgeOn));
    const QPolygonF square({QPointF(0, 0), QPointF(10, 0), QPointF(10, 10), QPointF(0, 10)});
    QPointF c(-5, 12), d(15, 12);
    EXPECT_FALSE(clipToConvex(c, d, square));
}

TEST(ChartHatch, DiagonalsFollowTheirNamesAndFacesKeepTheirShade)
{
    // Ink pixels continue along "/" for a backward diagonal and along "\" for a forward one.
    const auto hatched = [](HatchStyle hatch, QColor color) {
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        fillFace(p, QPolygonF(QRectF(0, 0, 60, 60)), color, hatch, QPen(Qt::NoPen), 8);
        return image;
    };
    const auto along = [](const QImage &image, int dy) {
        int same = 0;
        for (int y = 5; y < 55; ++y)
            for (int x = 5; x < 55; ++x)
                same += qGray(image.pixel(x, y)) < 110 && qGray(image.pixel(x + 1, y + dy)) < 110;
        return same;
    };
    const QImage backward = hatched(HatchStyle::BackwardDiagonal, QColor(0, 0, 255));
    EXPECT_GT(along(backward, -1), 2 * along(backward, 1));
    const QImage forward = hatched(HatchStyle::ForwardDiagonal, QColor(0, 0, 255));
    EXPECT_GT(along(forward, 1), 2 * along(forward, -1));

    // The ground between the lines follows the shade of the face (front, top, side of a box).
    const QColor front = hatched(HatchStyle::Cross, QColor(0, 255, 0)).pixel(3, 3);
    const QColor side = hatched(HatchStyle::Cross, QColor(0, 255, 0).darker(145)).pixel(3, 3);
    EXPECT_GT(front.lightness() - side.lightness(), 25);
}

TEST(ChartAxis, FlowTicksOnEveryStepAndValueAxisWithHeadroom)
{
    const EnergyGraphSet graphs = costGraphs();
    QVector<double> steps;
    for (int flow = 0; flow <= 100; flow += 10)
        steps << flow;
    double peak = 0;
    for (const ChartSeries &s : graphs.chart(5).series)
        for (const QPointF &pt : s.points)
            peak = std::max(peak, pt.y());
    struct Case
    {
        int type;
        QSize size;
    };
    // The window and the smaller report picture; the horizontal-bar chart labels every bar.
    for (const Case &tc :
         {Case{5, QSize(775, 500)}, Case{3, QSize(775, 500)}, Case{3, QSize(520, 300)}, Case{4, QSize(775, 500)}}) {
        SCOPED_TRACE(testing::Message() << "type " << tc.type << " width " << tc.size.width());
        ChartModel chart = graphs.chart(tc.type);
        for (bool flat : {false, true}) {
            chart.view.on = !flat;
            const auto [x, y] = chartAxes(QRectF(QPointF(0, 0), QSizeF(tc.size)), chart);
            const AxisScale &flow = chart.horizontal ? y : x;
            const AxisScale &value = chart.horizontal ? x : y;
            if (tc.type == 3)
                EXPECT_EQ(flow.ticks, steps);
            else
                for (double t : flow.ticks)
                    EXPECT_NEAR(std::remainder(t, 10), 0, 1e-9) << t;
            EXPECT_GE(flow.ticks.front(), 0);
            EXPECT_LE(flow.ticks.back(), 100);
            EXPECT_GT(value.max, peak * 1.02);
            EXPECT_NEAR(std::remainder(value.max, value.step), 0, 1e-6);
        }
    }
}

// The engineering charts' value axis ends close above the data: the headroom never costs a whole
// tick (data near 98 on a step of 50 ends at 100, not 150), and quarter steps end data near 104
// below 150; never higher than the other charts' axis.
TEST(ChartAxis, TightValueAxisHasAtMostOneTickAboveTheLargestValue)
{
    for (const double peak : {98.0, 99.5, 104.0, 9.9, 480.0, 1004.0, 19.6, 0.37}) {
        for (const QSize size : {QSize(775, 500), QSize(520, 300), QSize(300, 160)}) {
            SCOPED_TRACE(testing::Message() << "peak " << peak << " height " << size.height());
            ChartModel c;
            c.kind = SeriesKind::Line;
            c.view.on = false;
            c.tightValueAxis = true;
            c.series[0].points = {{0, 0}, {50, peak / 2}, {100, peak}};
            const QRectF area(QPointF(0, 0), QSizeF(size));
            const AxisScale y = chartAxes(area, c).second;
            const auto above = std::count_if(y.ticks.begin(), y.ticks.end(), [peak](double t) { return t > peak; });
            EXPECT_EQ(above, 1) << "axis ends at " << y.max << " with a step of " << y.step;
            EXPECT_GT(y.max, peak);
            for (const double t : y.ticks)
                EXPECT_NEAR(tickLabel(t, y.decimals, QLatin1Char(',')).remove(QLatin1Char(',')).toDouble(), t,
                            1e-6 * std::max(1.0, t));
            if (peak == 104.0) {
                EXPECT_LT(y.max, 150);
            }
            c.tightValueAxis = false;
            EXPECT_LE(y.max, chartAxes(area, c).second.max);
        }
    }
}

TEST(ChartValues, TheFlowUnderTheMouseWithEverySeriesValue)
{
    const EnergyGraphSet graphs = costGraphs();
    const QRectF area(0, 0, 775, 500);
    for (int type : {2, 3, 4, 5}) {
        SCOPED_TRACE(type);
        const ChartModel &chart = graphs.chart(type);
        // Find 60 % flow by moving the mouse along the flow axis through the middle of the plot.
        QString at60;
        for (int along = 0; along < 775 && at60.isEmpty(); along += 2) {
            const QPointF pos = chart.horizontal ? QPointF(300, along) : QPointF(along, 250);
            const QString text = chartValuesAt(area, chart, {}, pos);
            if (text.startsWith(QStringLiteral("Percentage Flow (%): 60\n")))
                at60 = text;
        }
        ASSERT_FALSE(at60.isEmpty());
        const QStringList lines = at60.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 1 + 5); // the flow, then Inverter, Outlet Damper, Inlet Vane and both custom methods
        const ChartSeries &damper = chart.series[1];
        const QPointF step = *std::find_if(damper.points.begin(), damper.points.end(),
                                           [&](QPointF p) { return (chart.horizontal ? p.y() : p.x()) == 60; });
        EXPECT_EQ(lines[2], QStringLiteral("Outlet Damper: ")
                                + tickLabel(chart.horizontal ? step.x() : step.y(), 2, QLatin1Char(',')));
        EXPECT_TRUE(chartValuesAt(area, chart, {}, QPointF(2, 2)).isEmpty());
    }
}

// Point markers have a size: those of the outermost flow steps stay inside the plot's frame in
// 2D and 3D.
TEST(ChartAxis, PointMarkersOfTheOutermostStepsStayInsideTheFrame)
{
    EnergyGraphSet graphs = costGraphs();
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        ChartModel chart = graphs.chart(4); // points
        ASSERT_EQ(chart.kind, SeriesKind::Point);
        chart.view.on = on;
        const auto [x, y] = chartAxes(QRectF(0, 0, 775, 500), chart);
        double lo = 1e9, hi = -1e9;
        for (const ChartSeries &s : chart.series)
            for (const QPointF &pt : s.points)
                lo = std::min(lo, pt.x()), hi = std::max(hi, pt.x());
        // A marker is 9 pixels wide on a plot of some 500: a few hundredths of the span each side.
        EXPECT_GT(x.fraction(lo), 0.02);
        EXPECT_LT(x.fraction(hi), 0.98);
    }
}

// A value is read along the grid lines of the back wall, and level from the value axis in the
// oblique view: a series stands where either reading gives its own value, at every turn.
TEST(ChartProjectionReading, SeriesStandWhereTheirValuesAreRead)
{
    const QRectF plot(40, 20, 600, 400);
    for (const int rotation : {271, 300, 330, 345, 359, 360}) {
        for (const bool oblique : {true, false}) {
            SCOPED_TRACE(testing::Message() << "rotation " << rotation << (oblique ? " oblique" : " turned"));
            View3D view;
            view.on = true;
            view.orthogonal = oblique;
            view.rotation = rotation;
            view.depth = 15;
            const ChartProjection proj(plot, view);
            const auto [z0, z1] = proj.readingDepth(0.2);
            EXPECT_NEAR(z1 - z0, 0.2, 1e-12);
            for (const double x : {0.0, 150.0, 600.0})
                for (const double y : {0.0, 120.0, 400.0}) {
                    if (oblique) {
                        // The front face's top edge is level with the value on the axis.
                        EXPECT_NEAR(proj.map(x, y, z0).y(), proj.map(0, y, 0).y(), 1e-9);
                        continue;
                    }
                    // The top's back edge lies on the back wall's grid line for its value.
                    const QPointF a = proj.map(0, y, 1), b = proj.map(proj.width(), y, 1), p = proj.map(x, y, z1);
                    const double cross = (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
                    EXPECT_NEAR(cross / std::hypot(b.x() - a.x(), b.y() - a.y()), 0, 1e-9);
                }
        }
    }
}

TEST(ChartRender, ALongValueAxisTitleStaysInsideAShortChart)
{
    ChartModel chart = costGraphs().chart(1);
    chart.valueAxisTitle = QStringLiteral("A value axis title far longer than the height of this chart, which is short and wide");
    const QImage image = render(chart, QSize(775, 180));
    // The title's band at the left: nothing may touch the picture's top or bottom edge there.
    int atEdges = 0;
    for (int x = 0; x < 40; ++x)
        for (int y : {0, 1, 2, image.height() - 3, image.height() - 2, image.height() - 1})
            if (QColor(image.pixel(x, y)).lightness() < 200)
                ++atEdges;
    EXPECT_EQ(atEdges, 0);
    int inked = 0;
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (QColor(image.pixel(x, y)).lightness() < 100)
                ++inked;
    EXPECT_GT(inked, 50) << "the title is still drawn";
}
