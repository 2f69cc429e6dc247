#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include "benchsupport.h"
#include "cli_open.h"
#include "engine/estimationservice.h"
#include "report/ui/graphpanel.h"
#include "report/ui/reportpanel.h"
#include "session/appstate.h"
#include "setup/options.h"
#include "setup/settingsstore.h"

namespace {

// The example fan project opened and estimated into a program state as the analysis window holds
// it, with the "Report" page over it.
struct ReportPage
{
    QuietMessages messages;
    SettingsStore store{QDir::temp().filePath(QStringLiteral("pelnix-bench-preview.ini"))};
    AppState state{messages, store};
    std::unique_ptr<GraphPanel> graphs;
    std::unique_ptr<ReportPanel> panel;

    ReportPage()
    {
        ensureBenchApplication();
        InitGlobals(state);
        Load_OPT(store, state.options, state.setupFields);
        state.graphType = 5; // the command line's default graph type
        const CliProject project = OpenCliProject(QStringLiteral(PELNIX_EXAMPLE_PROJECT), messages);
        const EstimationService service(state.options, state.thousandSep());
        const QString error = EstimateCliProject(project, service, state.results, state.page, messages);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            std::abort();
        }
        state.project = project.model;
        graphs = std::make_unique<GraphPanel>(state);
        panel = std::make_unique<ReportPanel>(state, state.project.texts, *graphs);
    }
};

// The preview opened from the "Report" page until its pages have been painted once, then closed.
void BM_ReportPreviewOpen(benchmark::State &bench)
{
    ReportPage page;
    for (auto _ : bench) {
        QTimer::singleShot(0, [] {
            if (QWidget *preview = QApplication::activeModalWidget()) {
                preview->grab(); // the first paint of every visible page
                preview->close();
            }
        });
        page.panel->PreviewReport();
    }
}
BENCHMARK(BM_ReportPreviewOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
