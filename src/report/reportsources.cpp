#include "report/reportsources.h"

#include "data/programidentity.h"
#include "data/projectmodel.h"
#include "data/projecttexts.h"
#include "engine/estimation.h"
#include "engine/estimationpage.h"
#include "report/engineeringreport.h"
#include "setup/options.h"

ReportSources CollectReportSources(const ReportSourceInputs &in)
{
    ReportSources sources;
    sources.applicationKind = in.project.kind;
    sources.inputs = in.results.inputs;
    sources.dutyFan = in.results.dutyFan;
    sources.dutyPump = in.results.dutyPump;
    sources.page = in.page;
    sources.showCustomer = in.options.showCustomerInfo();
    sources.useCustomLogo = in.options.useCustomLogo();
    sources.letterhead = in.options.letterheadPaper();
    sources.logoFileName = in.options.logoFileName;
    sources.preparerText = in.setupFields.preparer;
    sources.companyText = in.setupFields.company;
    sources.projectTexts = in.texts.all();
    for (int g = 1; g <= 3; ++g)
        sources.graphPictures[static_cast<std::size_t>(g - 1)] = GraphPicturePath(in.pictureFolder, g);
    sources.thousandSep = in.thousandSep;
    sources.programTitle = ProgramIdentity::ProgramTitle;
    sources.currencySymbol = ProgramIdentity::CurrencySymbol;
    if (in.options.engineeringReportPage) {
        EngineeringAnalysis engineering = AnalyzeEstimatedProject(in.project.kind, in.results, in.options,
                                                                  in.project.engineering);
        // A refused data sheet gives no page of figures.
        if (!engineering.results.refused()) {
            sources.engineering = std::move(engineering);
            sources.measured = in.project.measured;
        }
    }
    return sources;
}
