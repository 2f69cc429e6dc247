#include "trendrowstream.h"

namespace {
// Rows handed over at a time: few enough to keep both threads busy, many enough that handing them
// over costs nothing beside reading them.
constexpr std::size_t BlockRows = 4096;
// Blocks read ahead at most, so that memory stays bounded when the caller is the slower one.
constexpr std::size_t BlocksAhead = 4;
} // namespace

TrendRowStream::TrendRowStream(TrendReader &reader) : m_reader(reader)
{
    m_thread = std::thread([this] { readAhead(); });
}

TrendRowStream::~TrendRowStream() { stop(); }

void TrendRowStream::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

std::span<const TrendRow> TrendRowStream::nextBlock()
{
    std::unique_lock lock(m_mutex);
    m_spare.push_back(std::move(m_current.rows));
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return !m_ready.empty() || m_ended || m_stopping; });
    m_current.rows.clear();
    if (m_ready.empty())
        return {};
    m_current = std::move(m_ready.front());
    m_ready.pop_front();
    return m_current.rows;
}

void TrendRowStream::readAhead()
{
    for (;;) {
        Block block;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_ready.size() < BlocksAhead || m_stopping; });
            if (m_stopping)
                return;
            if (!m_spare.empty()) {
                block.rows = std::move(m_spare.back());
                m_spare.pop_back();
            }
        }
        block.rows.resize(BlockRows);
        const std::size_t n = m_reader.nextRows(block.rows.data(), BlockRows);
        block.rows.resize(n);
        block.progress = m_reader.progress();
        const bool ended = n < BlockRows;
        {
            const std::lock_guard lock(m_mutex);
            if (n > 0)
                m_ready.push_back(std::move(block));
            m_ended = ended;
        }
        m_changed.notify_all();
        if (ended)
            return;
    }
}
