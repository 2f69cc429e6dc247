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
    const bool inDays = totalHours > HoursAxisLimit;
    c.flowAxisTitle = inDays ? QStringLiteral("Days from the trend's start")
                             : QStringLiteral("Hours from the trend's start");
    c.xRange = {0.0, inDays ? totalHours / 24 : totalHours};
    c.yRange.min = 0.0;
    if (s.profile.empty())
        return c;
    const double spanUnits = (inDays ? totalHours / 24 : totalHours) / static_cast<double>(s.profile.size());
    const QColor highColor(0, 70, 160), lowColor(110, 170, 230);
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
    flush();
    return c;
}
