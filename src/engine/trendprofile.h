#pragma once

#include "data/trendsummary.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// A trend's value over time in bounded memory: the lowest and highest value in each of at most
// a fixed number of equal spans, the spans doubling in length whenever the trend outgrows them.
class TrendProfile
{
public:
    // Values must come in time order. Inline, as every row of a trend comes here: rows come many to
    // a bucket, so the one before is tried first.
    void add(std::int64_t ms, double value)
    {
        if (ms >= m_currentStartMs && ms < m_currentStartMs + m_widthMs && !m_buckets.empty()) {
            m_buckets[m_current].take(value, value, value);
            return;
        }
        addToAnotherBucket(ms, value);
    }
    // The lowest and highest in each of `count` equal spans from `firstMs` to `endMs`. A row's value
    // holds until the next row, so a span no row starts in holds the value before it, unless it
    // starts within one of `gaps` (start and end, ms).
    std::vector<TrendSummary::Span> spans(std::int64_t firstMs, std::int64_t endMs, int count,
                                          const std::vector<std::pair<std::int64_t, std::int64_t>> &gaps = {}) const;

private:
    struct Bucket
    {
        bool any = false;
        double low = 0, high = 0, last = 0;
        void take(double l, double h, double latest)
        {
            low = any ? std::min(low, l) : l;
            high = any ? std::max(high, h) : h;
            last = latest;
            any = true;
        }
    };
    void addToAnotherBucket(std::int64_t ms, double value);
    std::int64_t m_firstMs = 0;
    std::int64_t m_widthMs = 60 * 1000;
    std::vector<Bucket> m_buckets;
    std::size_t m_current = 0; // the bucket of the last value, from m_currentStartMs
    std::int64_t m_currentStartMs = 0;
};
