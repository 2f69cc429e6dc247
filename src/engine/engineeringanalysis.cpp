#include "engine/engineeringanalysis.h"

#include "engine/engineeringstandard.h"
#include "engine/estimationpage.h"
#include "engine/estimationservice.h"

EngineeringAnalysis AnalyzeEstimatedProject(ApplicationKind kind, const EstimationResults &results,
                                            const ProgramOptions &options, const EngineeringSettings &settings,
                                            TornadoRuns tornado)
{
    EngineeringAnalysis a;
    a.settings = settings;
    a.inputs = EngineeringInputsFromEstimation(kind, results, options, settings);
    a.results = AnalyzeEngineering(a.inputs);
    for (int m = 0; m < EngineeringMethodCount; ++m)
        a.standardCost[static_cast<size_t>(m)] = StandardAnnualCost(static_cast<EngineeringMethod>(m), a.inputs.kind,
                                                                    results);
    // A refused data sheet has no figures to move or to compare.
    if (!a.results.refused()) {
        if (tornado == TornadoRuns::Yes)
            a.tornado = npvTornado(a.inputs, tornadoAlternative(a.results));
        a.reference = CompareWithReference(a.inputs, a.results);
        a.checklist = OverstatementChecklist(a.inputs, a.results);
    }
    return a;
}

EngineeringOutcome AnalyzeProject(const ProjectModel &project, const ProgramOptions &options, QChar thousandSep)
{
    EngineeringOutcome outcome;
    EstimationResults results;
    EstimationPage page;
    const EstimationOutcome estimated = EstimationService(options, thousandSep).run(project, results, page);
    if (!estimated.estimated()) {
        outcome.reason = estimated.message.isEmpty() ? QStringLiteral("The project names no fan or pump application.")
                                                     : estimated.message;
        return outcome;
    }
    EngineeringAnalysis analysis = AnalyzeEstimatedProject(project.kind, results, options, project.engineering);
    // No figures on invented numbers: a data sheet the analysis cannot use says why.
    if (analysis.results.refused())
        outcome.reason = analysis.results.refusals.join(QLatin1Char(' '));
    else
        outcome.analysis = std::move(analysis);
    return outcome;
}
