#include "cli_summaryportfolio.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "report/pdfpagestream.h"
#include "report/reportlayer.h"

namespace {

// The reports of the files, made by worker threads in any order and taken in file order, never more
// than `ahead` of the last one taken: each waits in one of `ahead` slots, so what is held does not
// grow with the number of files.
class ReportQueue
{
public:
    ReportQueue(const QStringList &files, int ahead, const std::function<ReportJob(const QString &)> &prepare)
        : m_files(files), m_ahead(static_cast<std::size_t>(ahead)), m_prepare(prepare), m_slots(m_ahead)
    {}

    // Prepares reports until every file has one or the queue is stopped.
    void work()
    {
        for (;;) {
            std::size_t index = 0;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [&] { return m_stopped || m_next >= count() || m_next < m_taken + m_ahead; });
                if (m_stopped || m_next >= count())
                    return;
                index = m_next++;
            }
            ReportJob job = m_prepare(m_files[static_cast<qsizetype>(index)]);
            {
                const std::lock_guard lock(m_mutex);
                m_slots[index % m_ahead] = std::move(job);
            }
            m_changed.notify_all();
        }
    }

    // The next file's report, once it is made.
    ReportJob take()
    {
        std::unique_lock lock(m_mutex);
        std::optional<ReportJob> &slot = m_slots[m_taken % m_ahead];
        m_changed.wait(lock, [&] { return slot.has_value(); });
        ReportJob job = std::move(*slot);
        slot.reset();
        ++m_taken;
        lock.unlock();
        m_changed.notify_all();
        return job;
    }

    void stop()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_changed.notify_all();
    }

private:
    std::size_t count() const { return static_cast<std::size_t>(m_files.size()); }

    const QStringList &m_files;
    const std::size_t m_ahead;
    const std::function<ReportJob(const QString &)> &m_prepare;
    // The file at index i waits in slot i % ahead: the files in preparation or waiting are at most
    // `ahead` from the next one taken, so no two of them share a slot.
    std::vector<std::optional<ReportJob>> m_slots;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_next = 0;
    std::size_t m_taken = 0;
    bool m_stopped = false;
};

} // namespace

QString WritePortfolio(const QString &fileName, const SummaryCover &cover, const QStringList &files, int threads,
                       const std::function<ReportJob(const QString &)> &prepare, const ReportJobProgress &progress)
{
    PdfPageStream pdf(fileName);
    if (!pdf.begin())
        return pdf.errorString();
    for (int i = 0; i < cover.pageCount(); ++i)
        if (!pdf.add(cover.page(i)))
            return pdf.errorString();

    if (threads <= 0)
        threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::clamp(threads, 1, std::max(1, static_cast<int>(files.size())));
    ReportQueue queue(files, 2 * threads, prepare);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&queue] { queue.work(); });

    QString error;
    const auto total = static_cast<int>(files.size());
    for (int i = 0; i < total && error.isEmpty(); ++i) {
        const ReportJob job = queue.take();
        // The file was estimated a moment ago; one that changed since then is not put in unseen.
        if (!job.report) {
            error = job.path + QStringLiteral(": ") + (job.error.isEmpty() ? QStringLiteral("no report") : job.error);
            break;
        }
        for (const PreparedPage &page : job.report->pages)
            if (!pdf.add(page)) {
                error = pdf.errorString();
                break;
            }
        if (progress)
            progress(i + 1, total);
    }
    queue.stop();
    for (std::thread &worker : workers)
        worker.join();
    if (!error.isEmpty())
        return error;
    return pdf.finish().errorString;
}
