// The engineering window's live update: one keystroke in a field, the estimation and the analysis
// made again, the table filled and the window with its three charts painted. Its aim is one frame.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <memory>

#include "analysis/ui/engineeringwindow.h"
#include "benchsupport.h"
#include "data/messageservice.h"
#include "session/appstate.h"
#include "setup/options.h"
#include "setup/settingsstore.h"

namespace {

void BM_EngineeringWindowKeystroke(benchmark::State &bench)
{
    ensureBenchApplication();
    QTemporaryDir dir;
    QuietMessages messages;
    SettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
    AppState state(messages, store);
    InitGlobals(state);
    state.project.parameters.DefineParameters(messages);
    ResetEfficiencyDefaults(state.options, state.setupFields);
    const auto kind = static_cast<ApplicationKind>(bench.range(0));
    state.project.kind = kind;
    state.project.applicationName = kind == ApplicationKind::Pump ? QStringLiteral("PUMP") : QStringLiteral("FAN");
    state.project.active = true;

    auto window = std::make_unique<EngineeringWindow>(state);
    window->loadProject();
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
    auto *field = window->findChild<QLineEdit *>(QStringLiteral("ENG_STATIC"));
    if (!field) {
        bench.SkipWithError("no static head field");
        return;
    }
    field->setFocus();
    // Typing 30 and taking it back again: every keystroke changes the figures.
    const Qt::Key keys[] = {Qt::Key_3, Qt::Key_0, Qt::Key_Backspace, Qt::Key_Backspace};
    size_t next = 0;
    field->clear();
    for (auto _ : bench) {
        QTest::keyClick(field, keys[next++ % std::size(keys)]);
        window->repaint();
    }
    window->hide();
}
BENCHMARK(BM_EngineeringWindowKeystroke)->Arg(1)->Arg(2)->ArgName("kind")->Unit(benchmark::kMillisecond);

} // namespace
