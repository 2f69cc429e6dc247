#include "trendrowstream.h"

#include <algorithm>

namespace {
// The first chunk, read with the reader's parser while it learns the file's ways: short, so that
// the others may soon be read on their own.
constexpr std::size_t FirstChunkBytes = 8 * 1024;
// Chunks taken and not yet handed out at most, so that memory stays bounded when the caller is the
// slower one.
constexpr std::size_t ChunksAhead = 4;
// Rows made room for at a time.
constexpr std::size_t RowsAtATime = 4096;
} // namespace

TrendRowStream::TrendRowStream(TrendReader &reader, std::size_t chunkBytes)
    : m_reader(reader), m_chunkBytes(chunkBytes), m_lineBase(reader.linesRead())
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
    if (!m_counted) {
        m_counted = true;
        m_reader.countRead(m_linesBefore, m_bad);
    }
}

std::span<const TrendRow> TrendRowStream::nextBlock()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_current)
            m_spare.push_back(std::move(m_current));
        m_changed.notify_all();
        while (m_chunks.empty() || !m_chunks.front()->read) {
            if (m_stopping || (m_chunks.empty() && m_ended))
                return {};
            // Rather than wait for the chunk, read the next one meanwhile.
            if (!readOne(lock, m_callerParser))
                m_changed.wait(lock);
        }
        m_current = std::move(m_chunks.front());
        m_chunks.pop_front();
        Chunk &c = *m_current;
        const std::int64_t first = m_lineBase + m_linesBefore;
        for (std::size_t i = 0; i < c.count; ++i)
            c.rows[i].line += first;
        m_bad.append(c.bad, m_linesBefore);
        m_linesBefore += c.lineCount;
        m_progress = c.lines.progress;
        // A chunk of blank lines and bad rows only is counted and passed over.
        if (c.count > 0)
            return {c.rows.data(), c.count};
    }
}

void TrendRowStream::readRows(Chunk &chunk, TrendLineParser &parser)
{
    chunk.bad = TrendBadRows{};
    std::int64_t line = 0;
    for (std::int64_t i = 0; i < chunk.lines.skippedLines; ++i)
        chunk.bad.mark(++line);
    const char *at = chunk.lines.bytes.data() + chunk.lines.begin;
    const char *const end = chunk.lines.bytes.data() + chunk.lines.end;
    std::size_t n = 0;
    while (at != end) {
        if (chunk.rows.size() < n + RowsAtATime)
            chunk.rows.resize(n + RowsAtATime);
        const char *const before = at;
        n += parser.readLines(at, end, line, chunk.rows.data() + n, chunk.rows.size() - n, chunk.bad);
        if (at == before && n < chunk.rows.size())
            break; // no line end: cannot happen, every line taken has one
    }
    chunk.count = n;
    chunk.lineCount = line;
}

bool TrendRowStream::readOne(std::unique_lock<std::mutex> &lock, std::optional<TrendLineParser> &own)
{
    if (m_ended || m_stopping || m_chunks.size() >= ChunksAhead)
        return false;
    std::unique_ptr<Chunk> taken;
    if (!m_spare.empty()) {
        taken = std::move(m_spare.back());
        m_spare.pop_back();
    } else {
        taken = std::make_unique<Chunk>();
    }
    if (!m_reader.takeLines(taken->lines, m_taken == 0 ? std::min(FirstChunkBytes, m_chunkBytes) : m_chunkBytes)) {
        m_ended = true;
        m_spare.push_back(std::move(taken));
        m_changed.notify_all();
        return true;
    }
    Chunk &chunk = *taken;
    chunk.index = m_taken++;
    chunk.read = false;
    m_chunks.push_back(std::move(taken));
    if (!m_settled) {
        // Until the parser is settled, what it learns from a line may change how the next is read.
        m_changed.wait(lock, [this, &chunk] { return m_turn == chunk.index || m_stopping; });
        if (m_stopping)
            return true;
    }
    if (m_settled) {
        if (!own)
            own = m_reader.parser();
        if (m_turn == chunk.index)
            ++m_turn;
        lock.unlock();
        readRows(chunk, *own);
        lock.lock();
    } else {
        lock.unlock();
        TrendLineParser &parser = m_reader.parser();
        readRows(chunk, parser);
        const bool settled = parser.settled();
        lock.lock();
        m_settled = settled;
        ++m_turn;
    }
    chunk.read = true;
    m_changed.notify_all();
    return true;
}

void TrendRowStream::readAhead()
{
    std::optional<TrendLineParser> own;
    std::unique_lock lock(m_mutex);
    while (!m_stopping && !m_ended)
        if (!readOne(lock, own))
            m_changed.wait(lock);
}
