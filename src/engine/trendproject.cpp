#include "trendproject.h"

#include "engineeringanalysis.h"

#include <QFileInfo>

#include <algorithm>

std::shared_ptr<const TrendMachine> trendMachineOf(ProjectModel project, const ProgramOptions &options,
                                                   QChar thousandSep, QString &reason)
{
    applyTrendToProject(project, {100, 0, 0, 0, 0, 0, 0, 0, 0, 0}, std::nullopt);
    const EngineeringOutcome outcome = AnalyzeProject(project, options, thousandSep);
    if (!outcome.analysis) {
        reason = outcome.reason;
        return nullptr;
    }
    return TrendMachine::make(outcome.analysis->inputs, &reason);
}

void applyTrendToProject(ProjectModel &project, const std::array<int, TrendStepCount> &duty,
                         const std::optional<RunningSchedule> &schedule)
{
    for (int i = 0; i < TrendStepCount; ++i)
        if (ParameterDefinition *d = project.parameters.at(ParameterTable::FirstDutyPosition + i))
            d->value = static_cast<float>(duty[i]);
    if (schedule) {
        const int values[] = {schedule->hoursPerDay, schedule->daysPerWeek, schedule->weeksPerYear};
        for (int i = 0; i < 3; ++i)
            if (ParameterDefinition *d = project.parameters.at(i + 1))
                d->value = static_cast<float>(values[i]);
    }
    markTrendSources(project, schedule.has_value());
    project.modified = true;
}

void markTrendSources(ProjectModel &project, bool hours)
{
    project.engineering.setSource(ProjectInput::DutyCycle, InputSource::Measured);
    if (hours)
        project.engineering.setSource(ProjectInput::Hours, InputSource::Measured);
}

bool runsOnMakersCurve(const ProjectModel &project) { return project.engineering.value(EngineeringKey::Curve) != 0; }

ProjectTrendSavings trendSavingsOfProject(const ProjectModel &withTrend, const TrendMachine &machine,
                                          const TrendResult &trend, std::optional<EngineeringMethod> baseline,
                                          double confidence, const ProgramOptions &options, QChar thousandSep)
{
    ProjectTrendSavings out;
    const EngineeringOutcome analysed = AnalyzeProject(withTrend, options, thousandSep);
    if (!analysed.analysis) {
        out.problem = QStringLiteral("no savings: %1").arg(analysed.reason);
        return out;
    }
    EngineeringInputs inputs = analysed.analysis->inputs;
    inputs.hoursPerYear = trend.annualRunningHours;
    const EngineeringMethod method = baseline.value_or(defaultTrendBaseline(withTrend.kind));
    const std::vector<EngineeringMethod> methods = EngineeringMethodsOf(inputs);
    if (std::find(methods.begin(), methods.end(), method) == methods.end()) {
        out.baselineMissing = true;
        out.problem = QStringLiteral("the baseline %1 is no method of this project")
                          .arg(QLatin1String(engineeringMethodKey(method)));
        return out;
    }
    out.savings = trendSavings(trend, inputs, method, confidence, machine.curve());
    return out;
}

TrendSummary trendSummaryOf(const QString &path, const TrendSettings &settings, const TrendResult &trend,
                            const std::optional<TrendSavings> &savings)
{
    TrendSummary s;
    const TrendBins &b = trend.bins;
    s.fileName = QFileInfo(path).fileName();
    s.speed = settings.read.valueKind == TrendValueKind::Speed;
    s.firstMs = b.firstMs;
    s.endMs = b.endMs;
    s.rows = b.points;
    s.spanHours = b.spanHours;
    s.runningHours = b.runningHours;
    s.annualRunningHours = trend.annualRunningHours;
    s.gapCount = b.gapCount;
    s.gapHours = b.gapHours;
    s.badRows = trend.badRows;
    std::copy(b.hours.begin(), b.hours.end(), s.hours.begin());
    if (trend.duty)
        std::copy(trend.duty->begin(), trend.duty->end(), s.duty.begin());
    if (const auto &f = trend.fit)
        s.fit = TrendSummary::Fit{f->beta0, f->beta1, f->r2, f->cvRmse, f->nmbe, f->rho, f->n, f->nEff};
    if (const auto &c = trend.calibration)
        s.calibration = TrendSummary::Calibration{c->n, c->nmbe, c->cvRmse, c->factor};
    if (savings)
        s.savings = TrendSummary::Savings{QLatin1String(engineeringMethodKey(savings->baseline)),
                                          savings->baselineKwh,
                                          savings->driveKwh,
                                          savings->kwhSaved,
                                          savings->fraction,
                                          savings->confidence,
                                          savings->t,
                                          savings->m,
                                          savings->uncertainty};
    s.profile = trend.profile;
    return s;
}
