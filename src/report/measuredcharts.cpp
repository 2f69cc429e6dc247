/*
 * Builds two chart models from a TrendSummary: a point chart of each span's highest and lowest
 * value over time, and a bar chart of hours per flow step. Both hide every preset series first.
 * The value chart draws its own lines into c.lines, while the duty chart fills only series[0].
 */
#include "report/measuredcharts.h"

namespace {

constexpr double MsPerHour = 3600.0 * 1000.0;
// Up to this many hours the axis counts hours, beyond it days.
constexpr double HoursAxisLimit = 72;

ChartSeries line(const QString &title, const QColor &color, bool listed)
{
    ChartSeries s;
    s.title = title;
    s.color = color;
    s.listedInLegend = listed;
    return s;
}

} // namespace

ChartModel measuredValueChart(const TrendSummary &s)
{
    ChartModel c;
    c.kind = SeriesKind::Point;
    c.view.on = false;
    c.tightValueAxis = true;
    for (ChartSeries &slot : c.series)
        slot.visible = false;
    const QString what = s.speed ? QStringLiteral("Speed") : QStringLiteral("Flow");
    c.title = what + QStringLiteral(" against Time");
    c.valueAxisTitle = what + (s.speed ? QStringLiteral(", % of rated") : QStringLiteral(", % of design"));
    const double totalHours = static_cast<double>(s.endMs - s.firstMs) / MsPerHour;
    // For example, a 96-hour trend exceeds 72, so the axis runs from 0 to 4 days; a 48-hour trend
    // stays at 0 to 48 hours.
    const bool inDays = totalHours > HoursAxisLimit;
    c.flowAxisTitle = inDays ? QStringLiteral("Days from the trend's start")
                             : QStringLiteral("Hours from the trend's start");
    c.xRange = {0.0, inDays ? totalHours / 24 : totalHours};
    c.yRange.min = 0.0;
    if (s.profile.empty())
        return c;
    // Each span gets an equal share of the axis: 4 days over 48 spans is about 0.083 day per span.
    const double spanUnits = (inDays ? totalHours / 24 : totalHours) / static_cast<double>(s.profile.size());
    const QColor highColor(0, 70, 160), lowColor(110, 170, 230);
    // This is true only until the first pair is added, so the legend names Highest and Lowest
    // once, however many pieces the lines are broken into.
    bool listed = true;
    ChartSeries high = line(QStringLiteral("Highest"), highColor, listed);
    ChartSeries low = line(QStringLiteral("Lowest"), lowColor, listed);
    // Each run of spans with rows is one pair of lines; a span without rows breaks them.
    const auto flush = [&] {
        if (!high.points.isEmpty()) {
            c.lines << low << high;
            listed = false;
        }
        high = line(QStringLiteral("Highest"), highColor, listed);
        low = line(QStringLiteral("Lowest"), lowColor, listed);
    };
    for (std::size_t j = 0; j < s.profile.size(); ++j) {
        const TrendSummary::Span &span = s.profile[j];
        // A span missing either value ends the current pair. Several gaps in a row add nothing,
        // because flush skips a pair without points.
        if (!span.low || !span.high) {
            flush();
            continue;
        }
        // Both ends of the span, so that a level held over several spans draws flat.
        for (double x : {static_cast<double>(j) * spanUnits, static_cast<double>(j + 1) * spanUnits}) {
            high.points << QPointF(x, *span.high);
            low.points << QPointF(x, *span.low);
        }
    }
    // This adds the last run, which no gap follows.
    flush();
    return c;
}

ChartModel measuredDutyChart(const TrendSummary &s)
{
    ChartModel c;
    c.kind = SeriesKind::Bar;
    c.view.on = false;
    c.tightValueAxis = true;
    c.legendVisible = false;
    for (ChartSeries &slot : c.series)
        slot.visible = false;
    c.title = QStringLiteral("Hours per Flow Step (duty %)");
    c.valueAxisTitle = QStringLiteral("Hours");
    c.flowAxisTitle = QStringLiteral("Flow step, %");
    c.yRange.min = 0.0;
    ChartSeries &bars = c.series[0];
    bars.visible = true;
    bars.title = QStringLiteral("Hours");
    bars.color = QColor(0x1f, 0x5f, 0xa8);
    const auto steps = static_cast<int>(s.duty.size());
    // The loop runs steps+1 times, and the last bar is "off". It reads s.hours at index steps, so
    // s.hours holds one entry more than s.duty.
    for (int step = 0; step <= steps; ++step) {
        const bool off = step == steps;
        const double hours = s.hours[static_cast<size_t>(step)];
        // With 10 steps, step 0 is labelled 100 % and step 9 is labelled 10 %; the hours for "off"
        // are shown without decimals.
        c.categories << (off ? QStringLiteral("off\n%1 h").arg(hours, 0, 'f', 0)
                             : QStringLiteral("%1\n%2 %").arg((steps - step) * 10).arg(s.duty[static_cast<size_t>(step)]));
        // Bars stand at x = 1, 2, …, one per category.
        bars.points << QPointF(step + 1, hours);
    }
    return c;
}
