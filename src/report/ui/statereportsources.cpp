#include "report/ui/statereportsources.h"

#include "report/reportsources.h"
#include "session/appstate.h"

ReportSources CollectReportSources(const AppState &state, const ProjectTexts &texts)
{
    return CollectReportSources(ReportSourceInputs{state.project, texts, state.results, state.page, state.options,
                                                   state.setupFields, state.paths.tempPath(), state.thousandSep()});
}
