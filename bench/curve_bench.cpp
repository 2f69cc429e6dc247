#include <benchmark/benchmark.h>

#include "benchsupport.h"
#include "data/parameters.h"
#include "engine/engineeringanalysis.h"
#include "engine/estimation.h"
#include "engine/fieldtexts.h"
#include "setup/options.h"

namespace {

// One pump analysed as `analyze` does (the standard estimate's results in; `analyze` prints no
// tornado, so none is worked out) on the generic curve and on a data sheet of ten points with static head, pressure control and a
// minimum speed: the aim is the data sheet within 5× of the generic curve.
// With the tornado as well: the Engineering Analysis window's and the report's analysis.
template<bool Datasheet, TornadoRuns Tornado = TornadoRuns::No>
void BM_CurveAnalysis(benchmark::State &state)
{
    QuietMessages messages;
    ParameterTable params;
    params.DefineParameters(messages);
    ProgramOptions options;
    SetupFields setupFields;
    ResetEfficiencyDefaults(options, setupFields);
    EstimationResults results;
    results.dutyTexts = DutyTextsFromParameters(params);
    CalculateEstimation(ApplicationKind::Pump, SystemDataFromParameters(params), options, results);
    EngineeringSettings settings;
    if (Datasheet) {
        settings.set(EngineeringKey::Curve, 1);
        // H = 35 − 500 Q on ten points from 3.6 to 108 m³/h, best efficiency 80 % at 72 m³/h.
        setEngineeringSetting(settings, EngineeringKey::CurvePoints,
                              u"3.6:34.5:12;14.4:33:35;25.2:31.5:50;36:30:60;46.8:28.5:68;57.6:27:75;72:25:80;"
                              u"86.4:23:77;100.8:21:68;108:20:60");
        settings.set(EngineeringKey::DesignFlow, 72);
        settings.set(EngineeringKey::DesignHead, 25);
        settings.set(EngineeringKey::SystemStaticHead, 10);
        settings.set(EngineeringKey::Control, 2);
        settings.set(EngineeringKey::MinimumSpeed, 30);
    }
    for (auto _ : state) {
        EngineeringAnalysis a =
            AnalyzeEstimatedProject(ApplicationKind::Pump, results, options, settings, Tornado);
        if (a.results.refused())
            state.SkipWithError("the data sheet was refused");
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_CurveAnalysis<false>)->Name("GenericCurveAnalysis");
BENCHMARK(BM_CurveAnalysis<true>)->Name("DatasheetCurveAnalysis");
BENCHMARK(BM_CurveAnalysis<false, TornadoRuns::Yes>)->Name("GenericCurveAnalysisWithTornado");
BENCHMARK(BM_CurveAnalysis<true, TornadoRuns::Yes>)->Name("DatasheetCurveAnalysisWithTornado");

} // namespace
