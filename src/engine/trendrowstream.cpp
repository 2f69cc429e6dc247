#include "trendrowstream.h"

#include <algorithm>
#include <chrono>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace {

// A moment's rest in a loop that waits for the other thread.
inline void spinPause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Whether the calling thread may run on more than one core: only then does waiting by looking pay.
bool severalCores()
{
#ifdef __linux__
    cpu_set_t cores;
    CPU_ZERO(&cores);
    return sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 1;
#else
    return std::thread::hardware_concurrency() > 1;
#endif
}

// The first chunk, read with the reader's parser while it learns the file's ways: short, so that
// the others may soon be read on their own.
constexpr std::size_t FirstChunkBytes = 8 * 1024;
// Chunks taken and not yet handed out at most, so that memory stays bounded when the caller is the
// slower one.
constexpr std::size_t ChunksAhead = 4;
// How long a thread looks for a change, or for the lock, before it sleeps: a thread put to sleep is
// woken on the core of the thread that wakes it, where the two then take turns while the other core
// stays idle. Every wait is short while both threads work.
constexpr auto SpinTime = std::chrono::microseconds(500);
// Rows made room for at a time.
constexpr std::size_t RowsAtATime = 1024;

} // namespace

// The cores the calling thread may run on before the stream kept it to one.
struct TrendRowStream::CallerCores
{
#ifdef __linux__
    cpu_set_t cores;
#endif
};

TrendRowStream::TrendRowStream(TrendReader &reader, TrendPointValues values, std::size_t chunkBytes)
    : m_reader(reader),
      m_values(std::move(values)),
      m_chunkBytes(chunkBytes),
      m_lineBase(reader.linesRead()),
      m_spin(severalCores())
{
    m_thread = std::thread([this] { readAhead(); });
    splitCores();
}

// A thread that sleeps is woken on the core of the thread that wakes it, and a new thread starts on
// its maker's: left to themselves, the two threads often share one core for milliseconds while the
// other idles. While the stream runs, the caller keeps to the core it is on and the second thread to
// the others.
void TrendRowStream::splitCores()
{
#ifdef __linux__
    auto saved = std::make_unique<CallerCores>();
    CPU_ZERO(&saved->cores);
    const int here = sched_getcpu();
    if (here < 0 || pthread_getaffinity_np(pthread_self(), sizeof saved->cores, &saved->cores) != 0
        || !CPU_ISSET(here, &saved->cores) || CPU_COUNT(&saved->cores) < 2)
        return;
    cpu_set_t others = saved->cores, mine;
    CPU_CLR(here, &others);
    CPU_ZERO(&mine);
    CPU_SET(here, &mine);
    if (pthread_setaffinity_np(m_thread.native_handle(), sizeof others, &others) != 0
        || pthread_setaffinity_np(pthread_self(), sizeof mine, &mine) != 0)
        return;
    m_callerCores = std::move(saved);
#endif
}

TrendRowStream::~TrendRowStream() { stop(); }

void TrendRowStream::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        changed();
    }
    if (m_thread.joinable())
        m_thread.join();
#ifdef __linux__
    if (m_callerCores) {
        pthread_setaffinity_np(pthread_self(), sizeof m_callerCores->cores, &m_callerCores->cores);
        m_callerCores.reset();
    }
#endif
    if (!m_counted) {
        m_counted = true;
        m_reader.countRead(m_linesBefore, m_bad);
    }
}

TrendRowBlock TrendRowStream::nextBlock()
{
    for (;;) {
        {
            std::unique_lock lock(m_mutex, std::defer_lock);
            lockSoon(lock);
            if (m_current)
                m_spare.push_back(std::move(m_current));
            changed();
            while (m_chunks.empty() || !m_chunks.front()->read) {
                if (m_stopping || (m_chunks.empty() && m_ended))
                    return {};
                // Rather than wait for the chunk, read the next one meanwhile.
                if (!readOne(lock, m_callerParser))
                    awaitChange(lock);
            }
            m_current = std::move(m_chunks.front());
            m_chunks.pop_front();
        }
        Chunk &c = *m_current;
        const std::int64_t first = m_lineBase + m_linesBefore;
        for (std::size_t i = 0; i < c.count; ++i)
            c.rows[i].line += first;
        m_bad.append(c.bad, m_linesBefore);
        m_linesBefore += c.lineCount;
        m_progress = c.lines.progress;
        // A chunk of blank lines and bad rows only is counted and passed over.
        if (c.count > 0)
            return {{c.rows.data(), c.count},
                    m_values ? std::span<TrendPoint>(c.points.data(), c.count) : std::span<TrendPoint>()};
    }
}

void TrendRowStream::readRows(Chunk &chunk, TrendLineParser &parser) const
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
    if (m_values && n > 0) {
        if (chunk.points.size() < n)
            chunk.points.resize(n);
        m_values({chunk.rows.data(), n}, chunk.points.data());
    }
}

bool TrendRowStream::readOne(std::unique_lock<std::mutex> &lock, std::optional<TrendLineParser> &own)
{
    if (m_ended || m_stopping || m_taking || m_chunks.size() >= ChunksAhead)
        return false;
    std::unique_ptr<Chunk> taken;
    if (!m_spare.empty()) {
        taken = std::move(m_spare.back());
        m_spare.pop_back();
    } else {
        taken = std::make_unique<Chunk>();
    }
    // One thread takes lines at a time, without the lock, so that the other may hand out or read
    // meanwhile: the chunks are still taken and queued in file order.
    m_taking = true;
    lock.unlock();
    const bool took = m_reader.takeLines(taken->lines,
                                         m_taken == 0 ? std::min(FirstChunkBytes, m_chunkBytes) : m_chunkBytes);
    lockSoon(lock);
    m_taking = false;
    if (!took) {
        m_ended = true;
        m_spare.push_back(std::move(taken));
        changed();
        return true;
    }
    Chunk &chunk = *taken;
    chunk.index = m_taken++;
    chunk.read = false;
    m_chunks.push_back(std::move(taken));
    changed();
    if (!m_settled) {
        // Until the parser is settled, what it learns from a line may change how the next is read.
        while (m_turn != chunk.index && !m_stopping)
            awaitChange(lock);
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
        lockSoon(lock);
    } else {
        lock.unlock();
        TrendLineParser &parser = m_reader.parser();
        readRows(chunk, parser);
        const bool settled = parser.settled();
        lockSoon(lock);
        m_settled = settled;
        ++m_turn;
    }
    chunk.read = true;
    changed();
    return true;
}

void TrendRowStream::readAhead()
{
    std::optional<TrendLineParser> own;
    std::unique_lock lock(m_mutex, std::defer_lock);
    lockSoon(lock);
    while (!m_stopping && !m_ended)
        if (!readOne(lock, own))
            awaitChange(lock);
}

void TrendRowStream::changed()
{
    m_changes.fetch_add(1, std::memory_order_release);
    m_changed.notify_all();
}

void TrendRowStream::awaitChange(std::unique_lock<std::mutex> &lock)
{
    const std::uint64_t seen = m_changes.load(std::memory_order_relaxed);
    if (m_spin) {
        lock.unlock();
        const auto until = std::chrono::steady_clock::now() + SpinTime;
        for (unsigned i = 1; m_changes.load(std::memory_order_acquire) == seen; ++i) {
            spinPause();
            if (i % 64 == 0) {
                if (std::chrono::steady_clock::now() > until)
                    break;
                // Should a third thread hold this core, let it run.
                std::this_thread::yield();
            }
        }
        lockSoon(lock);
    }
    m_changed.wait(lock, [this, seen] { return m_changes.load(std::memory_order_relaxed) != seen; });
}

void TrendRowStream::lockSoon(std::unique_lock<std::mutex> &lock)
{
    if (!m_spin) {
        lock.lock();
        return;
    }
    const auto until = std::chrono::steady_clock::now() + SpinTime;
    for (unsigned i = 1; !lock.try_lock(); ++i) {
        spinPause();
        if (i % 64 == 0) {
            if (std::chrono::steady_clock::now() > until) {
                lock.lock();
                return;
            }
            std::this_thread::yield();
        }
    }
}
