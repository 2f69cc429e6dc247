#pragma once

#include "trendbinning.h"
#include "trendreader.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

// A trend's rows read on both cores in chunks of whole lines, handed out in file order while the
// caller works on the rows before them. A chunk is read on its own once the reader's parser has
// learned all a file can teach it (settled); until then chunks are read one after the other with
// that parser. Line numbers and bad rows are counted on in order, so the rows, their lines and the
// bad rows are the reader's own. The reader is the stream's until stop(); only then may its error
// and bad rows be asked.
// Work on a chunk's rows done by the thread that read them: the values of their points (all but
// their times), where these need nothing but the row itself.
using TrendPointValues = std::function<void(std::span<const TrendRow> rows, TrendPoint *points)>;

// Rows handed out together, with their points' values when the stream makes them.
struct TrendRowBlock
{
    std::span<const TrendRow> rows;
    std::span<TrendPoint> points; // empty, or one per row
};

class TrendRowStream
{
public:
    // Bytes of lines read at a time: enough that taking and handing them over costs nothing beside
    // reading them, few enough that both threads start and finish together.
    static constexpr std::size_t ChunkBytes = 64 * 1024;

    // `reader` has started (its header is read). Lines are read about `chunkBytes` at a time; the
    // rows' points are given `values` as they are read, unless it is empty.
    explicit TrendRowStream(TrendReader &reader, TrendPointValues values = {}, std::size_t chunkBytes = ChunkBytes);
    ~TrendRowStream();
    TrendRowStream(const TrendRowStream &) = delete;
    TrendRowStream &operator=(const TrendRowStream &) = delete;

    // The next block of rows in order; empty once the reader has no more (at the end or on an error).
    // The caller reads chunks too while the next block is not ready.
    TrendRowBlock nextBlock();
    // The share of the device read up to the end of the block handed out last, 0 … 1.
    double progress() const { return m_progress; }
    // Ends the reading ahead and waits for it: the reader is the caller's again, with the lines and
    // bad rows of the blocks handed out counted.
    void stop();

private:
    struct Chunk
    {
        std::uint64_t index = 0; // in the order taken
        TrendLines lines;
        std::vector<TrendRow> rows;     // the first `count` are its rows
        std::vector<TrendPoint> points; // the first `count` are their points, when the stream makes them
        std::size_t count = 0;
        std::int64_t lineCount = 0;
        TrendBadRows bad; // by line from the chunk's first
        bool read = false;
    };
    // Takes the next lines from the reader and reads them, `lock` held on entry and on return, with
    // `own` (a copy of the settled parser) or in turn with the reader's. False when there is nothing
    // to do but wait: enough chunks are ahead, or the reading has ended or is stopping.
    bool readOne(std::unique_lock<std::mutex> &lock, std::optional<TrendLineParser> &own);
    void readRows(Chunk &chunk, TrendLineParser &parser) const;
    // Tells the waiting threads that something changed; m_mutex held.
    void changed();
    // Waits, `lock` held on entry and on return, until something changes.
    void awaitChange(std::unique_lock<std::mutex> &lock);
    // Takes `lock` (of m_mutex), spinning a little before it sleeps.
    void lockSoon(std::unique_lock<std::mutex> &lock);
    void readAhead();
    void splitCores();

    TrendReader &m_reader;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::atomic<std::uint64_t> m_changes = 0;    // changes so far, to look for without the lock
    std::deque<std::unique_ptr<Chunk>> m_chunks; // taken, not yet handed out, in order
    std::vector<std::unique_ptr<Chunk>> m_spare; // handed out, for reuse
    std::unique_ptr<Chunk> m_current;            // handed out last
    std::uint64_t m_taken = 0;                   // chunks taken from the reader
    std::uint64_t m_turn = 0;                    // the chunk that may read with the reader's parser next
    bool m_settled = false;                      // the reader's parser is settled: chunks read with copies
    bool m_ended = false;                        // the reader has no more lines
    bool m_taking = false;                       // a thread is taking lines from the reader
    bool m_stopping = false;
    bool m_counted = false; // the lines handed out are counted in the reader
    std::optional<TrendLineParser> m_callerParser;
    const TrendPointValues m_values;
    const std::size_t m_chunkBytes;
    const std::int64_t m_lineBase;  // lines the reader had read before
    const bool m_spin;              // wait by looking first (there are other cores to look from)
    std::int64_t m_linesBefore = 0; // lines of the blocks handed out
    TrendBadRows m_bad;             // of the blocks handed out, by line from m_lineBase
    double m_progress = 0;
    struct CallerCores;
    std::unique_ptr<CallerCores> m_callerCores; // to give back at stop()
    std::thread m_thread;
};
