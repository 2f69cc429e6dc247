#pragma once

#include "data/engineeringsettings.h"
#include "data/projectmodel.h"
#include "engine/engineeringinputs.h"
#include "engine/engineeringmodel.h"
#include "engine/engineeringtornado.h"
#include "engine/estimation.h"
#include "engine/overstatementchecks.h"
#include "engine/referencecurves.h"
#include "setup/options.h"

#include <QChar>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// Everything the engineering analysis of a project gives: what the window, the report page and
// the command line show, computed in one place; they only lay it out.
struct EngineeringAnalysis
{
    EngineeringSettings settings;
    EngineeringInputs inputs;
    EngineeringResults results;
    std::array<double, EngineeringMethodCount> standardCost{}; // the standard estimate's, by method
    Tornado tornado;               // the drive's NPV against the best alternative, each input moved
    ReferenceComparison reference; // the reviewers' reference curve beside the drive's energy
    std::vector<OverstatementCheck> checklist; // the causes of overstated savings, each marked
};

// Whether the tornado's what-if analyses are run: only where its chart is shown; left out, the
// analysis's `tornado` stays empty.
enum class TornadoRuns { Yes, No };

// The analysis of a project the standard estimate has estimated (`results` of a fan or pump).
EngineeringAnalysis AnalyzeEstimatedProject(ApplicationKind kind, const EstimationResults &results,
                                            const ProgramOptions &options, const EngineeringSettings &settings,
                                            TornadoRuns tornado = TornadoRuns::Yes);

// What the analysis of a project as it stands gave: the analysis, or why there is none.
struct EngineeringOutcome
{
    std::optional<EngineeringAnalysis> analysis;
    QString reason; // empty when analysed
};

// The standard estimate of the project from its stored values (made apart from the program's own
// results), then its analysis with the project's engineering inputs; none, with the reason, when
// the analysis refused its data sheet.
EngineeringOutcome AnalyzeProject(const ProjectModel &project, const ProgramOptions &options, QChar thousandSep);
