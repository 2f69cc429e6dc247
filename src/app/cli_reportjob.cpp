#include "cli_reportjob.h"

#include "cli_messages.h"
#include "cli_open.h"

#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#ifdef Q_OS_WIN
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

#include "engine/estimationservice.h"
#include "engine/payback.h"
#include "report/energygraphs.h"
#include "report/graphpicture.h"
#include "report/reportfilling.h"
#include "report/reportsources.h"
#include "session/appstate.h"
#include "setup/settingsstore.h"

namespace {

// Opens and estimates the project into the state as the analysis window would. Empty when the
// report can be made, otherwise the reason.
QString estimate(const QString &path, AppState &state, MessageService &messages)
{
    const CliProject project = OpenCliProject(path, messages);
    const EstimationService service(state.options, state.thousandSep());
    const QString error = EstimateCliProject(project, service, state.results, state.page, messages);
    if (error.isEmpty())
        state.project = project.model;
    return error;
}

} // namespace

ReportJob MakeReportJob(const QString &path, const ReportJobSettings &settings)
{
    ReportJob job;
    job.path = path;
    QTextStream log(&job.log);
    CliMessageService messages(&log, settings.answerCancel);
    // A fresh program state per file, with the program options from the settings store.
    SettingsStore store;
    AppState state(messages, store);
    InitGlobals(state);
    state.separators.thousandSep = settings.thousandSep;
    state.graphType = settings.graphType;
    Load_OPT(store, state.options, state.setupFields);
    state.options.engineeringReportPage = state.options.engineeringReportPage || settings.engineering;

    const QString error = estimate(path, state, messages);
    // Without pages no graph is drawn and no text measured, and no picture folder is made.
    if (error.isEmpty() && settings.preparePages) {
        // The graphs go straight onto the pages: no picture files to write and read back.
        ReportSources sources = CollectReportSources({state.project, state.project.texts, state.results, state.page,
                                                      state.options, state.setupFields, state.paths.tempPath(),
                                                      state.thousandSep()});
        EnergyGraphSet graphs;
        graphs.setThousandSep(state.thousandSep());
        for (int g = 0; g < 3; ++g) {
            graphs.draw(static_cast<EnergyGraph>(g), state.project.kind, state.results, state.options);
            sources.graphDrawings[static_cast<std::size_t>(g)] = ReportGraphPicture(graphs.chart(settings.graphType));
        }
        job.report = PrepareEnergyReport(sources);
    }
    log.flush();
    job.error = error;
    job.kind = state.project.kind;
    job.results = state.results;
    job.options = state.options;
    job.engineering = state.project.engineering;
    job.texts = state.project.texts;
    return job;
}

void RunForEachIndex(int count, int threads, const std::function<void(int index)> &work, const ReportJobProgress &progress)
{
    if (threads <= 0)
        threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::clamp(threads, 1, std::max(1, count));

    std::atomic<int> next{0};
    std::mutex mutex; // guards `done` and the progress line
    int done = 0;
    const auto worker = [&] {
        for (int i = next++; i < count; i = next++) {
            work(i);
            const std::lock_guard lock(mutex);
            ++done;
            if (progress)
                progress(done, count);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (std::thread &t : pool)
        t.join();
}

std::vector<ReportJob> RunReportJobs(const QStringList &paths, int threads,
                                     const std::function<ReportJob(const QString &)> &work,
                                     const ReportJobProgress &progress)
{
    std::vector<ReportJob> jobs(static_cast<size_t>(paths.size()));
    RunForEachIndex(
        static_cast<int>(paths.size()), threads, [&](int i) { jobs[static_cast<size_t>(i)] = work(paths[i]); }, progress);
    return jobs;
}

ReportJobProgress TerminalProgress(const char *what)
{
    if (!isatty(fileno(stderr)))
        return {};
    return [what](int done, int total) {
        std::fprintf(stderr, "\r%s %d/%d", what, done, total);
        if (done == total)
            std::fputs("\n", stderr);
        std::fflush(stderr);
    };
}
