#include "report/engineeringcharts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <vector>

#include "engine/lifecycleeconomics.h"

namespace {

constexpr double KwPerHp = 0.746;

// A chart without the 3D view, with every slot empty and hidden.
ChartModel flatChart(SeriesKind kind)
{
    ChartModel c;
    c.kind = kind;
    c.view.on = false;
    c.tightValueAxis = true;
    for (ChartSeries &s : c.series)
        s.visible = false;
    return c;
}

ChartSeries curve(const QString &title, const QColor &color)
{
    ChartSeries s;
    s.title = title;
    s.color = color;
    return s;
}

double ratedInputKw(const EngineeringInputs &in)
{
    const double kw = in.motorHp * KwPerHp / (in.motorEfficiency > 0 ? in.motorEfficiency : 1);
    return kw > 0 ? kw : 1;
}

} // namespace

QColor engineeringMethodColor(EngineeringMethod method)
{
    switch (method) {
    case EngineeringMethod::NoControl: return QColor(96, 96, 96);
    case EngineeringMethod::Drive: return QColor(0, 150, 0);
    case EngineeringMethod::Damper: return QColor(220, 0, 0);
    case EngineeringMethod::InletVane: return QColor(0, 0, 230);
    case EngineeringMethod::Valve: return QColor(220, 0, 0);
    case EngineeringMethod::Custom1: return QColor(230, 140, 0);
    case EngineeringMethod::Custom2: return QColor(150, 0, 170);
    }
    return Qt::black;
}

ChartModel powerFlowChart(const EngineeringInputs &in, const EngineeringResults &results)
{
    ChartModel c = flatChart(SeriesKind::Bar);
    c.title = QStringLiteral("Input Power against Flow");
    c.flowAxisTitle = QStringLiteral("Flow, %");
    c.valueAxisTitle = QStringLiteral("% of rated input, % of time");
    c.xRange = {5.0, 105.0};
    ChartSeries &duty = c.series[0];
    duty.visible = true;
    duty.title = QStringLiteral("Duty cycle, % of time");
    duty.color = QColor(190, 215, 240);
    for (int i = FlowStepCount - 1; i >= 0; --i)
        duty.points << QPointF((FlowStepCount - i) * 10, in.dutyPercent[static_cast<size_t>(i)]);

    const double base = ratedInputKw(in);
    for (const EngineeringMethodResult &m : results.methods) {
        ChartSeries s = curve(in.title(m.method), engineeringMethodColor(m.method));
        for (int i = FlowStepCount - 1; i >= 0; --i) {
            const EngineeringStep &st = m.steps[static_cast<size_t>(i)];
            s.points << QPointF(st.flowPercent, st.gridKw / base * 100);
        }
        c.lines << s;
    }
    return c;
}

ChartModel cashFlowChart(const EngineeringInputs &in, const EngineeringResults &results)
{
    ChartModel c = flatChart(SeriesKind::Line);
    c.title = QStringLiteral("Cumulative Discounted Cash Flow");
    c.flowAxisTitle = QStringLiteral("Year");
    c.valueAxisTitle = QStringLiteral("$");
    c.xRange = {0.0, static_cast<double>(in.years)};
    for (const EngineeringComparison &v : results.versus) {
        ChartSeries s = curve(QStringLiteral("Drive vs %1").arg(in.title(v.method)), engineeringMethodColor(v.method));
        const std::vector<double> flows = yearCashFlows(v.annualSavings, v.energySavings + v.demandSavings,
                                                        in.escalationRate, in.years);
        double cumulative = -results.investment;
        s.points << QPointF(0, cumulative);
        for (size_t t = 0; t < flows.size(); ++t) {
            cumulative += flows[t] / std::pow(1 + in.discountRate, static_cast<double>(t + 1));
            s.points << QPointF(static_cast<double>(t + 1), cumulative);
        }
        c.lines << s;
    }
    return c;
}

ChartModel tornadoChart(const Tornado &tornado, const QString &againstTitle)
{
    ChartModel c = flatChart(SeriesKind::HorizontalBar);
    c.horizontal = true;
    c.title = QStringLiteral("NPV against %1: Inputs Moved \u00b120 %").arg(againstTitle);
    c.valueAxisTitle = QStringLiteral("Change of NPV, $");
    ChartSeries &low = c.series[0];
    ChartSeries &high = c.series[1];
    low.visible = high.visible = true;
    low.title = QStringLiteral("Input \u221220 %");
    low.color = QColor(220, 80, 60);
    high.title = QStringLiteral("Input +20 %");
    high.color = QColor(60, 120, 210);
    // The largest effect at the top: the last place on the flow axis.
    const auto count = static_cast<qsizetype>(tornado.bars.size());
    for (qsizetype i = count - 1; i >= 0; --i) {
        const TornadoBar &bar = tornado.bars[static_cast<size_t>(i)];
        const double place = static_cast<double>(count - i);
        c.categories << bar.name;
        low.points << QPointF(bar.lowNpv - tornado.baseNpv, place);
        high.points << QPointF(bar.highNpv - tornado.baseNpv, place);
    }
    return c;
}

ChartModel npvRangeChart(const SavingsRangeVersus &range, const QString &againstTitle)
{
    ChartModel c = flatChart(SeriesKind::Bar);
    c.title = QStringLiteral("NPV against %1 over %2 Draws").arg(againstTitle).arg(range.npvs.size());
    c.flowAxisTitle = QStringLiteral("NPV, $");
    c.valueAxisTitle = QStringLiteral("Draws, %");
    if (range.npvs.empty())
        return c;
    constexpr int Bins = 20;
    const auto [lo, hi] = std::minmax_element(range.npvs.begin(), range.npvs.end());
    const double width = *hi > *lo ? (*hi - *lo) / Bins : 1;
    std::vector<int> counts(Bins, 0);
    for (double npv : range.npvs)
        ++counts[static_cast<size_t>(std::clamp(static_cast<int>((npv - *lo) / width), 0, Bins - 1))];
    ChartSeries &bars = c.series[0];
    bars.visible = true;
    bars.listedInLegend = false;
    bars.title = QStringLiteral("Draws");
    bars.color = QColor(150, 190, 230);
    const double total = static_cast<double>(range.npvs.size());
    double tallest = 0;
    for (int b = 0; b < Bins; ++b) {
        const double share = counts[static_cast<size_t>(b)] / total * 100;
        tallest = std::max(tallest, share);
        bars.points << QPointF(*lo + (b + 0.5) * width, share);
    }
    const std::array<std::tuple<double, const char *, QColor>, 3> marks{{{range.npv.p10, "P10", QColor(200, 60, 50)},
                                                                         {range.npv.p50, "P50", QColor(40, 40, 40)},
                                                                         {range.npv.p90, "P90", QColor(40, 140, 60)}}};
    for (const auto &[value, name, color] : marks) {
        ChartSeries line = curve(QString::fromLatin1(name), color);
        line.points << QPointF(value, 0) << QPointF(value, tallest);
        c.lines.push_back(line);
    }
    return c;
}

ChartModel monthlyBillChart(const EngineeringInputs &in, const EngineeringResults &results)
{
    ChartModel c = flatChart(SeriesKind::Line);
    c.title = QStringLiteral("Monthly Bill per Control Method");
    c.flowAxisTitle = QStringLiteral("Month");
    c.valueAxisTitle = QStringLiteral("$");
    c.xRange = {1.0, static_cast<double>(TariffMonths)};
    c.yRange.min = 0.0;
    for (const EngineeringMethodResult &m : results.methods) {
        ChartSeries s = curve(in.title(m.method), engineeringMethodColor(m.method));
        for (int j = 0; j < TariffMonths; ++j)
            s.points << QPointF(j + 1, m.bills[static_cast<size_t>(j)].total());
        c.lines << s;
    }
    return c;
}
