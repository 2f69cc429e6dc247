#include "trendprofile.h"

#include <algorithm>

namespace {
// Buckets held at most: twice and more the spans a chart or a project file takes.
constexpr std::size_t MaxBuckets = 1024;
} // namespace

void TrendProfile::addToAnotherBucket(std::int64_t ms, double value)
{
    if (m_buckets.empty())
        m_firstMs = ms;
    std::int64_t index = (ms - m_firstMs) / m_widthMs;
    while (index >= static_cast<std::int64_t>(MaxBuckets)) {
        // Two neighbours become one bucket twice as long.
        std::vector<Bucket> merged((m_buckets.size() + 1) / 2);
        for (std::size_t i = 0; i < m_buckets.size(); ++i)
            if (m_buckets[i].any)
                merged[i / 2].take(m_buckets[i].low, m_buckets[i].high, m_buckets[i].last);
        m_buckets = std::move(merged);
        m_widthMs *= 2;
        index = (ms - m_firstMs) / m_widthMs;
    }
    if (index >= static_cast<std::int64_t>(m_buckets.size()))
        m_buckets.resize(static_cast<std::size_t>(index) + 1);
    m_current = static_cast<std::size_t>(index);
    m_currentStartMs = m_firstMs + index * m_widthMs;
    m_buckets[m_current].take(value, value, value);
}

std::vector<TrendSummary::Span> TrendProfile::spans(std::int64_t firstMs, std::int64_t endMs, int count,
                                                    const std::vector<std::pair<std::int64_t, std::int64_t>> &gaps) const
{
    std::vector<Bucket> out(static_cast<std::size_t>(std::max(count, 1)));
    const std::int64_t spanMs = std::max<std::int64_t>(1, (endMs - firstMs + count - 1) / count);
    for (std::size_t i = 0; i < m_buckets.size(); ++i) {
        if (!m_buckets[i].any)
            continue;
        const std::int64_t start = m_firstMs + static_cast<std::int64_t>(i) * m_widthMs;
        const auto j = std::clamp<std::int64_t>((start - firstMs) / spanMs, 0, count - 1);
        out[static_cast<std::size_t>(j)].take(m_buckets[i].low, m_buckets[i].high, m_buckets[i].last);
    }
    const auto inGap = [&gaps](std::int64_t ms) {
        return std::any_of(gaps.begin(), gaps.end(), [ms](const auto &g) { return ms >= g.first && ms < g.second; });
    };
    for (std::size_t j = 1; j < out.size(); ++j)
        if (!out[j].any && out[j - 1].any && !inGap(firstMs + static_cast<std::int64_t>(j) * spanMs))
            out[j].take(out[j - 1].last, out[j - 1].last, out[j - 1].last);
    std::vector<TrendSummary::Span> spans;
    for (const Bucket &b : out)
        spans.push_back(b.any ? TrendSummary::Span{b.low, b.high} : TrendSummary::Span{});
    return spans;
}
