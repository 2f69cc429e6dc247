#pragma once

#include "trendduty.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// One row of a trend as the binning sees it: its time on the running clock and its flow step.
struct TrendPoint
{
    std::int64_t ms = 0;
    int step = TrendOffStep;
    double flowFraction = 0;
    double speedFraction = 0;
    double powerKw = 0;
    bool hasPower = false;
    bool aboveRange = false;
    bool speedKnown = true; // false: a flow the maker's curve gives no speed for
    // The row's time as written, before it runs on as `ms`: whether it had an offset, and its hour.
    bool timeHasOffset = false;
    std::int8_t timeHour = 0;
};

// An interval longer than 3 × the median: not counted.
struct TrendGap
{
    std::int64_t startMs = 0;
    double hours = 0;
};

// Gaps listed at most; the rest are counted.
inline constexpr int TrendGapsListed = 100;

struct TrendBins
{
    TrendStepHours hours{}; // by step, TrendOffStep last
    double runningHours = 0;
    double spanHours = 0; // every counted interval, running or not
    std::int64_t medianIntervalMs = 0;
    std::int64_t firstMs = 0;   // the first row's time
    std::int64_t endMs = 0;     // the last row's time and its median interval
    std::vector<TrendGap> gaps; // the first TrendGapsListed by time
    std::int64_t gapCount = 0;
    double gapHours = 0;
    std::int64_t points = 0;     // rows kept (duplicates removed)
    std::int64_t duplicates = 0; // rows replaced by a later row of the same time
    std::int64_t aboveRange = 0;
};

// Bins rows given in time order into hours per step. Each row's interval lasts until the next
// row's time, the last row's for the median interval; intervals are held by their length only,
// so memory grows with the number of different lengths, not with the rows.
class TrendBinner
{
public:
    // Rows must come in time order; a row at the time of the one before replaces it. `kept` hears
    // every row that stays, in time order, once its successor is known; it is called in place (no
    // call through a pointer), as it is called for every row.
    template <class Kept>
    void add(const TrendPoint &point, Kept &&kept)
    {
        if (m_hasPending && point.ms == m_pending.ms) {
            ++m_duplicates;
            m_pending = point;
            return;
        }
        if (m_hasPending) {
            count(point.ms - m_pending.ms);
            keep(m_pending, kept);
        }
        m_pending = point;
        m_hasPending = true;
    }
    // The hours per step, `kept` hearing the last row; nothing with fewer than two times.
    template <class Kept>
    std::optional<TrendBins> finish(Kept &&kept)
    {
        if (!m_hasPending || m_intervals.empty())
            return std::nullopt;
        keep(m_pending, kept);
        return binned();
    }

private:
    struct Interval
    {
        std::int64_t count = 0;
        std::array<std::int64_t, TrendStepCount + 1> perStep{};
        std::vector<std::int64_t> starts; // of the first ones, for listing gaps
    };
    // The pending row's interval, of `length` ms, counted.
    void count(std::int64_t length)
    {
        // Most intervals are as long as the one before: the map is searched only when one is not.
        if (!m_lastInterval || length != m_lastLength) {
            m_lastInterval = &m_intervals[length];
            m_lastLength = length;
        }
        Interval &interval = *m_lastInterval;
        ++interval.count;
        ++interval.perStep[m_pending.step];
        if (interval.starts.size() < static_cast<std::size_t>(TrendGapsListed))
            interval.starts.push_back(m_pending.ms);
    }
    template <class Kept>
    void keep(const TrendPoint &point, Kept &kept)
    {
        if (m_points++ == 0)
            m_firstMs = point.ms;
        if (point.aboveRange)
            ++m_aboveRange;
        kept(point);
    }
    TrendBins binned() const;

    std::map<std::int64_t, Interval> m_intervals; // by length in ms
    Interval *m_lastInterval = nullptr;           // the last one added to, of m_lastLength
    std::int64_t m_lastLength = 0;
    TrendPoint m_pending;
    bool m_hasPending = false;
    std::int64_t m_points = 0, m_duplicates = 0, m_aboveRange = 0, m_firstMs = 0;
};
