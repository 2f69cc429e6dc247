#include "trendsort.h"

#include "data/programpaths.h"

#include <QTemporaryFile>

#include <algorithm>
#include <deque>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<TrendSorter::Record>, "records are written to their files as they are");

namespace {

// Records read from a run or gathered for one at a time while runs are merged.
constexpr std::size_t BlockRecords = 32 * 1024 / sizeof(TrendSorter::Record);
// Records handed on between two questions to the caller whether to go on.
constexpr std::int64_t RecordsPerCheck = 0x10000;

enum RecordFlag : std::uint32_t { HasPower = 1, AboveRange = 2, SpeedKnown = 4 };

// Time order, file order within a time: lines are unique, so any merge order gives the same result.
// A function object, so that the sort and the merge inline it.
constexpr auto earlier = [](const TrendSorter::Record &a, const TrendSorter::Record &b) {
    return a.ms != b.ms ? a.ms < b.ms : a.line < b.line;
};

TrendSorter::Record recordOf(const TrendPoint &p, std::int64_t line)
{
    TrendSorter::Record r;
    r.ms = p.ms;
    r.line = line;
    r.flowFraction = p.flowFraction;
    r.speedFraction = p.speedFraction;
    r.powerKw = p.powerKw;
    r.step = p.step;
    r.flags = (p.hasPower ? HasPower : 0u) | (p.aboveRange ? AboveRange : 0u) | (p.speedKnown ? SpeedKnown : 0u);
    return r;
}

TrendPoint pointOf(const TrendSorter::Record &r)
{
    TrendPoint p;
    p.ms = r.ms;
    p.step = r.step;
    p.flowFraction = r.flowFraction;
    p.speedFraction = r.speedFraction;
    p.powerKw = r.powerKw;
    p.hasPower = (r.flags & HasPower) != 0;
    p.aboveRange = (r.flags & AboveRange) != 0;
    p.speedKnown = (r.flags & SpeedKnown) != 0;
    return p;
}

bool writeRecords(QIODevice &file, const TrendSorter::Record *records, std::size_t count)
{
    const auto bytes = static_cast<qint64>(count * sizeof(TrendSorter::Record));
    return file.write(reinterpret_cast<const char *>(records), bytes) == bytes;
}

} // namespace

// A sorted run in its temporary file, read back a block at a time while it is merged.
struct TrendSorter::Run
{
    QTemporaryFile file;
    std::int64_t rows = 0;
    int level = 0; // merged from fanIn runs of the level below
    std::vector<Record> block;
    std::size_t at = 0;
    std::int64_t unread = 0;

    const Record &current() const { return block[at]; }
    // Opens the run for reading from its start.
    bool start()
    {
        if (!file.isOpen() && !file.open())
            return false;
        if (!file.seek(0))
            return false;
        unread = rows;
        block.clear();
        at = 0;
        return refill();
    }
    bool refill()
    {
        const auto count = static_cast<std::size_t>(std::min<std::int64_t>(unread, BlockRecords));
        block.resize(count);
        at = 0;
        const auto bytes = static_cast<qint64>(count * sizeof(Record));
        if (count > 0 && file.read(reinterpret_cast<char *>(block.data()), bytes) != bytes)
            return false;
        unread -= static_cast<std::int64_t>(count);
        return true;
    }
    // Steps to the next record; false at the run's end or on a read error (see failed).
    bool advance()
    {
        if (++at < block.size())
            return true;
        if (unread == 0)
            return false;
        failed = !refill();
        return !failed;
    }
    bool failed = false;
};

TrendSorter::TrendSorter(TrendSortSpace space) : m_space(std::move(space))
{
    m_space.runRows = std::max<std::size_t>(m_space.runRows, 1);
    m_space.fanIn = std::max(m_space.fanIn, 2);
}

TrendSorter::~TrendSorter()
{
    m_runs.clear(); // their files go before the folder that holds them
}

bool TrendSorter::fail(const QString &why)
{
    m_error = QStringLiteral("the rows are out of time order and could not be sorted: %1").arg(why);
    m_runs.clear();
    m_held.clear();
    return false;
}

std::unique_ptr<TrendSorter::Run> TrendSorter::newRun()
{
    if (m_folder.isEmpty()) {
        if (m_space.folder.isEmpty()) {
            m_ownFolder = std::make_unique<ProgramPaths>();
            m_folder = m_ownFolder->tempPath();
            if (m_folder.isEmpty()) {
                fail(QStringLiteral("no private temporary folder could be made"));
                return nullptr;
            }
        } else {
            m_folder = m_space.folder;
        }
    }
    auto run = std::make_unique<Run>();
    run->file.setFileTemplate(m_folder + QStringLiteral("/trend-sort-XXXXXX.run"));
    if (!run->file.open()) {
        fail(QStringLiteral("a temporary file could not be made in %1 (%2)").arg(m_folder, run->file.errorString()));
        return nullptr;
    }
    return run;
}

bool TrendSorter::writeHeld()
{
    std::sort(m_held.begin(), m_held.end(), earlier);
    std::unique_ptr<Run> run = newRun();
    if (!run)
        return false;
    if (!writeRecords(run->file, m_held.data(), m_held.size()) || !run->file.flush())
        return fail(QStringLiteral("a temporary file could not be written (%1)").arg(run->file.errorString()));
    run->rows = static_cast<std::int64_t>(m_held.size());
    m_runs.push_back(std::move(run));
    ++m_runsWritten;
    m_held.clear();
    // fanIn runs of one level merge into one of the next, so a long trend keeps few files open.
    for (int level = 0;; ++level) {
        const auto atLevel = [level](const std::unique_ptr<Run> &r) { return r->level == level; };
        if (std::count_if(m_runs.begin(), m_runs.end(), atLevel) < m_space.fanIn)
            return true;
        const auto split = std::stable_partition(m_runs.begin(), m_runs.end(),
                                                 [&](const auto &r) { return !atLevel(r); });
        std::vector<std::unique_ptr<Run>> group(std::make_move_iterator(split), std::make_move_iterator(m_runs.end()));
        m_runs.erase(split, m_runs.end());
        std::unique_ptr<Run> merged = mergeToRun(group, [] { return true; });
        if (!merged)
            return false;
        merged->level = level + 1;
        m_runs.push_back(std::move(merged));
    }
}

// Merges `group` into one new run; their files go once it is written. Nothing when stopped or on a
// failure (see error()).
std::unique_ptr<TrendSorter::Run> TrendSorter::mergeToRun(std::vector<std::unique_ptr<Run>> &group,
                                                          const std::function<bool()> &step)
{
    std::unique_ptr<Run> merged = newRun();
    if (!merged)
        return nullptr;
    std::vector<Record> pending;
    pending.reserve(BlockRecords);
    bool written = true;
    const auto gather = [&](const Record &r) {
        pending.push_back(r);
        if (pending.size() == BlockRecords) {
            written = written && writeRecords(merged->file, pending.data(), pending.size());
            pending.clear();
        }
    };
    if (!mergeInto(group, gather, step))
        return nullptr;
    written = written && writeRecords(merged->file, pending.data(), pending.size()) && merged->file.flush();
    if (!written) {
        fail(QStringLiteral("a temporary file could not be written (%1)").arg(merged->file.errorString()));
        return nullptr;
    }
    for (const auto &run : group)
        merged->rows += run->rows;
    group.clear();
    return merged;
}

bool TrendSorter::add(const TrendPoint &point, std::int64_t line)
{
    if (m_held.size() >= m_space.runRows && !writeHeld())
        return false;
    // Grown by doubling up to one run, never past it.
    if (m_held.size() == m_held.capacity())
        m_held.reserve(std::min(m_space.runRows, std::max<std::size_t>(2 * m_held.capacity(), 1024)));
    m_held.push_back(recordOf(point, line));
    return true;
}

// Merges `runs` in time order into `out`, asking `step` after each record whether to go on.
bool TrendSorter::mergeInto(std::vector<std::unique_ptr<Run>> &runs, const std::function<void(const Record &)> &out,
                            const std::function<bool()> &step)
{
    std::vector<Run *> heap;
    for (auto &run : runs) {
        if (!run->start())
            return fail(QStringLiteral("a temporary file could not be read back (%1)").arg(run->file.errorString()));
        if (!run->block.empty())
            heap.push_back(run.get());
    }
    const auto later = [](const Run *a, const Run *b) { return earlier(b->current(), a->current()); };
    std::make_heap(heap.begin(), heap.end(), later);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        Run *run = heap.back();
        out(run->current());
        if (run->advance()) {
            std::push_heap(heap.begin(), heap.end(), later);
        } else {
            if (run->failed)
                return fail(QStringLiteral("a temporary file could not be read back (%1)").arg(run->file.errorString()));
            heap.pop_back();
        }
        if (!step())
            return false;
    }
    return true;
}

bool TrendSorter::finish(const std::function<void(const TrendPoint &)> &sink, const std::function<bool(double)> &keepGoing)
{
    std::int64_t done = 0, total = 0, sinceCheck = 0;
    const auto step = [&]() {
        ++done;
        if (++sinceCheck < RecordsPerCheck)
            return true;
        sinceCheck = 0;
        return !keepGoing || keepGoing(total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0);
    };
    if (m_runs.empty()) {
        // Everything fits in memory: no file at all.
        std::sort(m_held.begin(), m_held.end(), earlier);
        total = static_cast<std::int64_t>(m_held.size());
        for (const Record &r : m_held) {
            sink(pointOf(r));
            if (!step())
                return false;
        }
        m_held.clear();
        return true;
    }
    if (!m_held.empty() && !writeHeld())
        return false;

    // The work ahead: every merge of fanIn runs into one, while more runs are left than one merge
    // takes, then the last merge into the binning.
    std::deque<std::int64_t> sizes;
    for (const auto &run : m_runs)
        sizes.push_back(run->rows);
    while (sizes.size() > static_cast<std::size_t>(m_space.fanIn)) {
        std::int64_t merged = 0;
        for (int i = 0; i < m_space.fanIn; ++i) {
            merged += sizes.front();
            sizes.pop_front();
        }
        total += merged;
        sizes.push_back(merged);
    }
    for (std::int64_t rows : sizes)
        total += rows;

    while (m_runs.size() > static_cast<std::size_t>(m_space.fanIn)) {
        std::vector<std::unique_ptr<Run>> group(std::make_move_iterator(m_runs.begin()),
                                                std::make_move_iterator(m_runs.begin() + m_space.fanIn));
        m_runs.erase(m_runs.begin(), m_runs.begin() + m_space.fanIn);
        std::unique_ptr<Run> merged = mergeToRun(group, step);
        if (!merged)
            return false;
        m_runs.push_back(std::move(merged));
    }
    const bool merged = mergeInto(
        m_runs, [&sink](const Record &r) { sink(pointOf(r)); }, step);
    m_runs.clear();
    return merged;
}
