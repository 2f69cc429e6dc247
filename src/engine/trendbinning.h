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
    // `kept` hears every row that stays (a later row of the same time replaces an earlier one),
    // in time order, once its successor is known.
    explicit TrendBinner(std::function<void(const TrendPoint &)> kept = {});

    // Rows must come in time order; a row at the time of the one before replaces it.
    void add(const TrendPoint &point);
    // The hours per step; nothing with fewer than two times.
    std::optional<TrendBins> finish();

private:
    struct Interval
    {
        std::int64_t count = 0;
        std::array<std::int64_t, TrendStepCount + 1> perStep{};
        std::vector<std::int64_t> starts; // of the first ones, for listing gaps
    };
    void keep(const TrendPoint &point);

    std::function<void(const TrendPoint &)> m_kept;
    std::map<std::int64_t, Interval> m_intervals; // by length in ms
    Interval *m_lastInterval = nullptr;           // the last one added to, of m_lastLength
    std::int64_t m_lastLength = 0;
    std::optional<TrendPoint> m_pending;
    std::int64_t m_points = 0, m_duplicates = 0, m_aboveRange = 0, m_firstMs = 0;
};
