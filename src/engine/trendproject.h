#pragma once

#include "data/projectmodel.h"
#include "engine/engineeringinputs.h"
#include "engine/trendduty.h"
#include "engine/trendanalysis.h"
#include "engine/trendmachine.h"
#include "engine/trendsavings.h"
#include "setup/options.h"

#include <QChar>
#include <QString>

#include <array>
#include <memory>
#include <optional>

// A project's machine for comparing a trend with its model, on the generic curve or the maker's:
// the drive's power at a flow does not depend on the duty cycle, so any valid one stands in for the
// trend's, which is not known before the trend is read. Nothing (and why) when the project cannot
// be estimated or its data sheet makes no curve.
std::shared_ptr<const TrendMachine> trendMachineOf(ProjectModel project, const ProgramOptions &options,
                                                   QChar thousandSep, QString &reason);

// Whether the project's machine runs on the maker's curve rather than the generic one.
bool runsOnMakersCurve(const ProjectModel &project);
// What is said when a trend is read on a maker's curve the model cannot use.
inline const QString TrendWithoutModelText = QStringLiteral(
    "The trend's duty cycle is read without the model: no calibration and no savings are given.");

// The savings a trend measures on a project that has taken its duty cycle and hours (`withTrend`),
// on `machine` (the project's, from trendMachineOf). `baseline` none: the kind's usual one.
struct ProjectTrendSavings
{
    std::optional<TrendSavings> savings;
    QString problem; // why there are none although there is a fit (the analysis refused, a baseline
                     // that is no method of the project)
    bool baselineMissing = false;
};
ProjectTrendSavings trendSavingsOfProject(const ProjectModel &withTrend, const TrendMachine &machine,
                                          const TrendResult &trend, std::optional<EngineeringMethod> baseline,
                                          double confidence, const ProgramOptions &options, QChar thousandSep);

// What the project keeps of a trend read from `path`.
TrendSummary trendSummaryOf(const QString &path, const TrendSettings &settings, const TrendResult &trend,
                            const std::optional<TrendSavings> &savings);

// The trend's duty cycle and, when given, its running schedule into the project's parameters,
// their sources marked measured; the project is marked modified.
void applyTrendToProject(ProjectModel &project, const std::array<int, TrendStepCount> &duty,
                         const std::optional<RunningSchedule> &schedule);
// The duty cycle and, when `hours`, the operating hours marked as measured: they came from a trend.
void markTrendSources(ProjectModel &project, bool hours);
