#include "appstate.h"

void InitGlobals(AppState &state, const QLocale &locale)
{
    state.separators = NumberSeparators::fromLocale(locale);
    state.analysisFormReady = false;
    state.project.parameters.clear();
    state.history.fill(QString());
    state.overviewKind = ApplicationKind::Fan;
    state.overviewMethod = 1;
    state.graphType = 1;
    state.project.applicationName = QStringLiteral("FAN");
    state.commandLineFileExists = false;
    state.commandLineFile.clear();
    state.project.fileName.clear();
    state.project.active = false;
    state.project.modified = false;
}
