#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "engine/engineeringinputs.h"
#include "engine/engineeringmodel.h"
#include "engine/workedexample.h"
#include "report/chartrenderer.h"
#include "report/engineeringcharts.h"

namespace {

struct EngineeringProject : WorkedExample
{
    EngineeringInputs inputs;
    EngineeringResults results;

    explicit EngineeringProject(ApplicationKind kind = ApplicationKind::Fan, EngineeringSettings settings = {})
    {
        setField(9, QStringLiteral("12000"));
        run(kind);
        inputs = EngineeringInputsFromEstimation(kind, this->WorkedExample::results, options, settings);
        results = AnalyzeEngineering(inputs);
    }
};

QImage render(const ChartModel &chart, QSize size = QSize(700, 420))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter p(&image);
    renderChart(p, QRectF(QPointF(0, 0), QSizeF(size)), chart);
    return image;
}

int pixelsOf(const QImage &image, const QColor &color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == color;
    return n;
}

} // namespace

TEST(EngineeringCharts, PowerAgainstFlowHasTheDutyBehindAndOneCurvePerMethod)
{
    for (ApplicationKind kind : {ApplicationKind::Fan, ApplicationKind::Pump}) {
        SCOPED_TRACE(kind);
        const EngineeringProject p(kind);
        const ChartModel c = powerFlowChart(p.inputs, p.results);
        EXPECT_EQ(c.kind, SeriesKind::Bar);
        ASSERT_TRUE(c.series[0].visible);
        ASSERT_EQ(c.series[0].points.size(), FlowStepCount);
        for (int n = 1; n < ChartSlotCount; ++n)
            EXPECT_FALSE(c.series[static_cast<size_t>(n)].visible);
        for (int i = 0; i < FlowStepCount; ++i) {
            EXPECT_EQ(c.series[0].points[i].x(), (i + 1) * 10);
            EXPECT_EQ(c.series[0].points[i].y(), p.inputs.dutyPercent[static_cast<size_t>(FlowStepCount - 1 - i)]);
        }
        ASSERT_EQ(c.lines.size(), static_cast<qsizetype>(p.results.methods.size()));
        const double ratedInput = p.inputs.motorHp * 0.746 / p.inputs.motorEfficiency;
        for (qsizetype m = 0; m < c.lines.size(); ++m) {
            const EngineeringMethodResult &method = p.results.methods[static_cast<size_t>(m)];
            EXPECT_EQ(c.lines[m].title, p.inputs.title(method.method));
            ASSERT_EQ(c.lines[m].points.size(), FlowStepCount);
            // Left to right: 10 % flow first, 100 % flow last.
            EXPECT_EQ(c.lines[m].points.first().x(), 10);
            EXPECT_NEAR(c.lines[m].points.last().y(), method.steps[0].gridKw / ratedInput * 100, 1e-9);
        }
        // The drive needs least at half flow; no control draws the same at every step.
        const auto &drive = c.lines[1].points;
        const auto &none = c.lines[0].points;
        EXPECT_LT(drive[4].y(), c.lines[2].points[4].y());
        EXPECT_DOUBLE_EQ(none.first().y(), none.last().y());
    }
}

TEST(EngineeringCharts, CashFlowStartsAtTheInvestmentAndCrossesZeroAtTheDiscountedPayback)
{
    EngineeringSettings settings;
    settings.set(EngineeringKey::Escalation, 3);
    const EngineeringProject p(ApplicationKind::Fan, settings);
    const ChartModel c = cashFlowChart(p.inputs, p.results);
    ASSERT_EQ(c.lines.size(), static_cast<qsizetype>(p.results.versus.size()));
    for (qsizetype m = 0; m < c.lines.size(); ++m) {
        const EngineeringComparison &v = p.results.versus[static_cast<size_t>(m)];
        const auto &pts = c.lines[m].points;
        ASSERT_EQ(pts.size(), p.inputs.years + 1);
        EXPECT_DOUBLE_EQ(pts.first().y(), -p.results.investment);
        EXPECT_NEAR(pts.last().y(), v.netPresentValue, 1e-6 * std::abs(v.netPresentValue) + 1e-9);
        if (!v.discountedPaybackYears.ok())
            continue;
        // Linear between the years around the crossing: zero at the discounted payback.
        const double t = *v.discountedPaybackYears.value;
        const auto year = static_cast<qsizetype>(std::floor(t));
        if (year + 1 < pts.size()) {
            const double at = pts[year].y() + (pts[year + 1].y() - pts[year].y()) * (t - static_cast<double>(year));
            EXPECT_NEAR(at, 0, 1e-6 * p.results.investment);
        }
    }
}

TEST(EngineeringCharts, TornadoSortedByEffectAndMovesEachInputByTwentyPercent)
{
    EngineeringSettings settings;
    settings.set(EngineeringKey::StaticHead, 30);
    settings.set(EngineeringKey::MotorLoad, 80);
    settings.set(EngineeringKey::Escalation, 2);
    const EngineeringProject p(ApplicationKind::Pump, settings);
    const EngineeringMethod against = tornadoAlternative(p.results);
    EXPECT_EQ(against, EngineeringMethod::Valve); // cheaper than running without control
    const Tornado t = npvTornado(p.inputs, against);
    ASSERT_EQ(t.bars.size(), static_cast<size_t>(TornadoInputCount));
    for (size_t i = 1; i < t.bars.size(); ++i)
        EXPECT_GE(t.bars[i - 1].effect(), t.bars[i].effect());

    // Hand-checked: the drive cost moves the NPV by exactly ±20 % of the investment's cost.
    const auto driveBar = std::find_if(t.bars.begin(), t.bars.end(),
                                       [](const TornadoBar &b) { return b.input == TornadoInput::DriveCost; });
    ASSERT_NE(driveBar, t.bars.end());
    EXPECT_NEAR(driveBar->lowNpv - t.baseNpv, 0.2 * p.inputs.driveCost, 1e-6);
    EXPECT_NEAR(driveBar->highNpv - t.baseNpv, -0.2 * p.inputs.driveCost, 1e-6);
    // Savings grow with price and hours: a higher price raises the NPV.
    for (const TornadoBar &b : t.bars)
        if (b.input == TornadoInput::Price || b.input == TornadoInput::Hours) {
            EXPECT_GT(b.highNpv, b.lowNpv) << b.name.toStdString();
        }

    const ChartModel c = tornadoChart(t, p.inputs.title(against));
    EXPECT_TRUE(c.horizontal);
    ASSERT_EQ(c.categories.size(), TornadoInputCount);
    EXPECT_EQ(c.categories.last(), t.bars.front().name); // the largest effect at the top
    EXPECT_EQ(c.series[0].points.last(), QPointF(t.bars.front().lowNpv - t.baseNpv, TornadoInputCount));
    EXPECT_EQ(c.series[1].points.first(), QPointF(t.bars.back().highNpv - t.baseNpv, 1));
}

// Inputs at 0 still move (by a fifth of their range); an input at a limit of its range moves to
// one side only and says so.
TEST(EngineeringCharts, TornadoMovesInputsAtZeroAndNamesThoseAtTheirLimit)
{
    const EngineeringProject p(ApplicationKind::Fan, EngineeringSettings()); // static 0, escalation 0, load 100 %
    EngineeringInputs in = p.inputs;
    in.hoursPerYear = 8760;
    const Tornado t = npvTornado(in, EngineeringMethod::Damper);
    const auto bar = [&](TornadoInput input) {
        return *std::find_if(t.bars.begin(), t.bars.end(), [input](const TornadoBar &b) { return b.input == input; });
    };
    for (TornadoInput input : {TornadoInput::StaticHead, TornadoInput::Escalation}) {
        const TornadoBar b = bar(input);
        EXPECT_GT(b.effect(), 0) << b.name.toStdString();
    }
    // Static 0 is the lower limit: only the step up to 18 % remains.
    EXPECT_TRUE(bar(TornadoInput::StaticHead).lowAtLimit);
    EXPECT_EQ(bar(TornadoInput::StaticHead).lowNpv, t.baseNpv);
    EXPECT_EQ(bar(TornadoInput::StaticHead).name, QStringLiteral("Static pressure (at its limit)"));
    // Escalation 0 lies inside its range: both sides move by 20 % of 30 points.
    EXPECT_FALSE(bar(TornadoInput::Escalation).lowAtLimit || bar(TornadoInput::Escalation).highAtLimit);
    for (TornadoInput input : {TornadoInput::Hours, TornadoInput::MotorLoad}) {
        const TornadoBar b = bar(input);
        EXPECT_TRUE(b.highAtLimit) << b.name.toStdString();
        EXPECT_FALSE(b.lowAtLimit) << b.name.toStdString();
        EXPECT_EQ(b.highNpv, t.baseNpv) << b.name.toStdString();
        EXPECT_TRUE(b.name.endsWith(QStringLiteral("(at its limit)"))) << b.name.toStdString();
    }
    EXPECT_EQ(bar(TornadoInput::DriveCost).name, QStringLiteral("Drive cost"));
}

TEST(EngineeringCharts, EachChartDrawsItsSeries)
{
    const EngineeringProject p(ApplicationKind::Fan);
    const ChartModel power = powerFlowChart(p.inputs, p.results);
    const ChartModel cash = cashFlowChart(p.inputs, p.results);
    const ChartModel tornado = tornadoChart(npvTornado(p.inputs, EngineeringMethod::Damper), QStringLiteral("Damper"));
    for (const ChartModel *c : {&power, &cash, &tornado}) {
        SCOPED_TRACE(c->title.toStdString());
        const QImage image = render(*c);
        EXPECT_EQ(image, render(*c));               // the same model draws the same picture
        EXPECT_EQ(pixelsOf(image, Qt::magenta), 0); // the whole area is painted
        // Every visible curve or bar shows its colour; without the series the picture changes.
        ChartModel bare = *c;
        for (ChartSeries &line : bare.lines) {
            EXPECT_GT(pixelsOf(image, line.color), 20) << line.title.toStdString();
            line.visible = false;
        }
        for (ChartSeries &s : bare.series) {
            if (s.visible) {
                EXPECT_GT(pixelsOf(image, s.color), 20) << s.title.toStdString();
            }
            s.visible = false;
        }
        EXPECT_NE(render(bare), image);
    }
    // The tornado names its inputs on the left axis instead of numbers.
    ChartModel unnamed = tornado;
    unnamed.categories.clear();
    EXPECT_NE(render(unnamed), render(tornado));
}

// The tornado's read-out is headed by the input under the mouse, not by a position number.
TEST(EngineeringCharts, TornadoReadOutNamesTheInput)
{
    const EngineeringProject p;
    const Tornado t = npvTornado(p.inputs, tornadoAlternative(p.results));
    const ChartModel c = tornadoChart(t, p.inputs.title(tornadoAlternative(p.results)));
    const QRectF area(0, 0, 700, 420);
    QStringList heads;
    for (int y = 0; y < 420; y += 2) {
        const QString text = chartValuesAt(area, c, {}, QPointF(350, y));
        if (!text.isEmpty() && !heads.contains(text.section(QLatin1Char('\n'), 0, 0)))
            heads << text.section(QLatin1Char('\n'), 0, 0);
    }
    ASSERT_EQ(heads.size(), c.categories.size()) << heads.join(QLatin1Char('|')).toStdString();
    for (const QString &head : heads)
        EXPECT_TRUE(c.categories.contains(head)) << head.toStdString();
}

// A cash flow that never reaches zero still has room above its highest value: zero is a grid
// line under the frame, not the frame.
TEST(EngineeringCharts, AnAllNegativeCashFlowHasHeadroom)
{
    ChartModel c;
    c.kind = SeriesKind::Line;
    c.view.on = false;
    c.series[0].title = QStringLiteral("Cumulative");
    c.series[0].points = {{0, -12000}, {5, -9000}, {10, -600}};
    const auto [x, y] = chartAxes(QRectF(0, 0, 700, 420), c);
    EXPECT_GT(y.max, 0);
    EXPECT_LE(y.min, -12000);
}
