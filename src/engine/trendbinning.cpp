#include "trendbinning.h"

#include <algorithm>

namespace {
constexpr double MsPerHour = 3600.0 * 1000.0;
// An interval longer than this many medians is a gap in the log.
constexpr std::int64_t GapMedians = 3;
} // namespace

TrendBins TrendBinner::binned() const
{
    TrendBins bins;
    bins.points = m_points;
    bins.duplicates = m_duplicates;
    bins.aboveRange = m_aboveRange;

    // The median interval, the lower middle one of an even count.
    std::int64_t total = 0;
    for (const auto &[length, interval] : m_intervals)
        total += interval.count;
    const std::int64_t middle = (total - 1) / 2;
    std::int64_t seen = 0;
    for (const auto &[length, interval] : m_intervals) {
        seen += interval.count;
        if (seen > middle) {
            bins.medianIntervalMs = length;
            break;
        }
    }

    std::array<std::int64_t, TrendStepCount + 1> stepMs{};
    stepMs[m_pending.step] += bins.medianIntervalMs;
    for (const auto &[length, interval] : m_intervals) {
        if (length > GapMedians * bins.medianIntervalMs) {
            bins.gapCount += interval.count;
            bins.gapHours += static_cast<double>(length * interval.count) / MsPerHour;
            for (std::int64_t start : interval.starts)
                bins.gaps.push_back({start, static_cast<double>(length) / MsPerHour});
            continue;
        }
        for (int step = 0; step <= TrendStepCount; ++step)
            stepMs[step] += interval.perStep[step] * length;
    }
    std::sort(bins.gaps.begin(), bins.gaps.end(),
              [](const TrendGap &a, const TrendGap &b) { return a.startMs < b.startMs; });
    if (bins.gaps.size() > static_cast<std::size_t>(TrendGapsListed))
        bins.gaps.resize(TrendGapsListed);
    std::int64_t spanMs = 0, runningMs = 0;
    for (int step = 0; step <= TrendStepCount; ++step) {
        bins.hours[step] = static_cast<double>(stepMs[step]) / MsPerHour;
        spanMs += stepMs[step];
        if (step != TrendOffStep)
            runningMs += stepMs[step];
    }
    bins.spanHours = static_cast<double>(spanMs) / MsPerHour;
    bins.firstMs = m_firstMs;
    bins.endMs = m_pending.ms + bins.medianIntervalMs;
    bins.runningHours = static_cast<double>(runningMs) / MsPerHour;
    return bins;
}
