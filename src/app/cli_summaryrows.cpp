#include "cli_summaryrows.h"

#include <QFileInfo>

#include <algorithm>

#include "engine/engineeringanalysis.h"
#include "engine/engineeringstandard.h"

SummaryRow SummaryRowOf(const ReportJob &job, bool keepInputs)
{
    SummaryRow row;
    row.file = job.path;
    row.customer = job.texts.text(ProjectText::Company);
    row.project = job.texts.text(ProjectText::ProjectName);
    row.application = job.kind == ApplicationKind::Pump ? QStringLiteral("PUMP") : QStringLiteral("FAN");
    const EstimationInputs &in = job.results.inputs;
    row.motorHp = in.motorHp;
    row.annualHours = job.results.annualHours;

    // A row shows no tornado.
    const EngineeringAnalysis engineering = AnalyzeEstimatedProject(job.kind, job.results, job.options, job.engineering,
                                                                    TornadoRuns::No);
    const EngineeringInputs &inputs = engineering.inputs;
    const EngineeringResults &analysis = engineering.results;
    if (keepInputs)
        row.engineering = std::make_shared<const EngineeringSettings>(job.engineering);
    row.messages = job.log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    row.messages << analysis.refusals; // a data sheet the analysis could not use
    row.driveCost = StandardAnnualCost(EngineeringMethod::Drive, job.kind, job.results);
    std::optional<EngineeringMethod> best;
    for (EngineeringMethod m : EngineeringMethodsOf(inputs)) {
        if (m == EngineeringMethod::Drive)
            continue;
        const double cost = StandardAnnualCost(m, job.kind, job.results);
        if (!best || cost < row.alternativeCost) {
            best = m;
            row.alternativeCost = cost;
        }
    }
    if (best) {
        row.bestAlternative = inputs.title(*best);
        row.bestAlternativeMethod = QLatin1String(engineeringMethodKey(*best));
        row.savings = row.alternativeCost - row.driveCost;
        // The estimation page's payback: the incentive adds to each year's savings. None where the
        // drive saves nothing: a payback beside a loss would mislead.
        const double yearly = row.savings + in.incentive * in.motorHp;
        if (row.savings > 0 && yearly > 0)
            row.simplePaybackYears = in.driveCost / yearly;
        for (const EngineeringComparison &c : analysis.versus)
            if (c.method == *best) {
                row.kwhSaved = c.kwhSaved;
                row.co2TonnesSaved = c.co2TonnesSaved;
                row.netPresentValue = c.netPresentValue;
            }
    }
    return row;
}

void SortBySavings(std::vector<SummaryRow> &rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const SummaryRow &a, const SummaryRow &b) {
        if (a.savings != b.savings)
            return a.savings > b.savings;
        return a.file < b.file;
    });
}

SummaryTotals TotalsOf(const std::vector<SummaryRow> &rows)
{
    SummaryTotals t;
    for (const SummaryRow &r : rows) {
        ++t.projects;
        t.driveCost += r.driveCost;
        t.alternativeCost += r.alternativeCost;
        t.savings += r.savings;
        t.kwhSaved += r.kwhSaved;
        t.co2TonnesSaved += r.co2TonnesSaved;
        t.netPresentValue += r.netPresentValue;
    }
    return t;
}

LeftOutFile LeftOutOf(const ReportJob &job)
{
    QString detail;
    for (const QString &line : job.log.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        for (const QLatin1String kind : {QLatin1String("error: "), QLatin1String("warning: ")})
            if (line.startsWith(kind))
                detail = line.mid(kind.size());
    return {job.path, detail.isEmpty() ? job.error : job.error + QStringLiteral(": ") + detail};
}
