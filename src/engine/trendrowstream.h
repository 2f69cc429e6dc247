#pragma once

#include "trendreader.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

// A trend's rows read ahead on a second thread in blocks, while the caller works on the rows before
// them: the rows and their order are the reader's own, so whatever is made of them stays the same.
// The reader is the stream's until stop(); only then may its error and bad rows be asked.
class TrendRowStream
{
public:
    // `reader` has started (its header is read).
    explicit TrendRowStream(TrendReader &reader);
    ~TrendRowStream();
    TrendRowStream(const TrendRowStream &) = delete;
    TrendRowStream &operator=(const TrendRowStream &) = delete;

    // The next block of rows in order; empty once the reader has no more (at the end or on an error).
    std::span<const TrendRow> nextBlock();
    // The share of the device read up to the end of the block handed out last, 0 … 1.
    double progress() const { return m_current.progress; }
    // Ends the reading ahead and waits for it: the reader is the caller's again.
    void stop();

private:
    struct Block
    {
        std::vector<TrendRow> rows;
        double progress = 0;
    };
    void readAhead();

    TrendReader &m_reader;
    Block m_current;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Block> m_ready;                // read, not yet taken, in order
    std::vector<std::vector<TrendRow>> m_spare; // taken blocks' storage, for reuse
    bool m_ended = false;                     // the reader has no more rows
    bool m_stopping = false;
    std::thread m_thread;
};
