#include "shell/reportsources.h"

#include "data/programidentity.h"
#include "data/projecttexts.h"
#include "report/engineeringreport.h"
#include "shell/appstate.h"

ReportSources CollectReportSources(const AppState &state, const ProjectTexts &texts)
{
    ReportSources sources;
    sources.applicationKind = state.project.kind;
    sources.inputs = state.results.inputs;
    sources.dutyFan = state.results.dutyFan;
    sources.dutyPump = state.results.dutyPump;
    sources.page = state.page;
    sources.showCustomer = state.options.flag(1);
    sources.useCustomLogo = state.options.flag(3);
    sources.letterhead = state.options.flag(7);
    sources.logoFileName = state.options.logoFileName;
    sources.preparerText = state.setupFields.preparer;
    sources.companyText = state.setupFields.company;
    sources.projectTexts = texts.all();
    const QString tempPath = state.paths.tempPath();
    for (int g = 1; g <= 3; ++g)
        sources.graphPictures[static_cast<std::size_t>(g - 1)] = GraphPicturePath(tempPath, g);
    sources.thousandSep = state.thousandSep();
    sources.programTitle = ProgramIdentity::ProgramTitle;
    sources.currencySymbol = ProgramIdentity::CurrencySymbol;
    if (state.options.engineeringReportPage)
        sources.engineering = CollectEngineeringReportData(state.project.kind, state.results, state.options,
                                                           state.project.engineering);
    return sources;
}
