#pragma once

#include "trendbinning.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ProgramPaths;
class QTemporaryFile;

// Where rows out of time order are sorted, and in what pieces: memory stays within one run of rows
// and one block per run merged, whatever the file's length.
struct TrendSortSpace
{
    QString folder;                   // for the sort's files; empty: a private folder of the program's own
    std::size_t runRows = 128 * 1024; // rows sorted in memory at a time (about 6 MiB)
    int fanIn = 64;                   // runs merged at a time
};

// Sorts a trend's points by time, rows of one time in file order, in bounded memory: runs of rows
// sorted in memory and written to temporary files, then merged. A trend that fits in one run never
// touches the disk. Every file it made is removed when it is destroyed, finished or not.
class TrendSorter
{
public:
    explicit TrendSorter(TrendSortSpace space);
    ~TrendSorter();
    TrendSorter(const TrendSorter &) = delete;
    TrendSorter &operator=(const TrendSorter &) = delete;

    // Takes the point of file line `line` (lines rise in file order). False with error() when a
    // run could not be written.
    bool add(const TrendPoint &point, std::int64_t line);
    // Hands every point to `sink` in time order. `keepGoing` hears the share merged (0 … 1) now and
    // then; false from it stops. False when stopped or with error() on a failure.
    bool finish(const std::function<void(const TrendPoint &)> &sink, const std::function<bool(double)> &keepGoing);

    QString error() const { return m_error; }
    // Runs written to files so far (0 while everything fits in memory).
    int runsWritten() const { return m_runsWritten; }

    // One row as the sort keeps it, in memory and in its files.
    struct Record
    {
        std::int64_t ms = 0;
        std::int64_t line = 0;
        double flowFraction = 0;
        double speedFraction = 0;
        double powerKw = 0;
        std::int32_t step = 0;
        std::uint32_t flags = 0;
    };

private:
    struct Run;
    bool writeHeld();
    std::unique_ptr<Run> newRun();
    std::unique_ptr<Run> mergeToRun(std::vector<std::unique_ptr<Run>> &group, const std::function<bool()> &step);
    bool mergeInto(std::vector<std::unique_ptr<Run>> &runs, const std::function<void(const Record &)> &out,
                   const std::function<bool()> &step);
    bool fail(const QString &why);

    TrendSortSpace m_space;
    std::vector<Record> m_held;
    std::unique_ptr<ProgramPaths> m_ownFolder; // before the runs: their files go first
    std::vector<std::unique_ptr<Run>> m_runs;
    QString m_folder;
    QString m_error;
    int m_runsWritten = 0;
};
