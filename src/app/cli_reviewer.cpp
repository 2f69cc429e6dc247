#include "cli_reviewer.h"

#include <QJsonArray>

#include "data/engineeringsettings.h"
#include "engine/overstatementchecks.h"
#include "engine/referencecurves.h"
#include "engine/savingsrange.h"

namespace {

QJsonValue optionalNumber(const std::optional<double> &v) { return v ? QJsonValue(*v) : QJsonValue(); }

QJsonObject spreadJson(const FigureSpread &s)
{
    return QJsonObject{{QStringLiteral("p10"), s.p10},
                       {QStringLiteral("p50"), s.p50},
                       {QStringLiteral("p90"), s.p90},
                       {QStringLiteral("mean"), s.mean}};
}

} // namespace

QJsonObject referenceJson(const ReferenceComparison &r)
{
    QJsonArray causes;
    for (const QString &c : r.causes)
        causes.append(c);
    return QJsonObject{{QStringLiteral("source"), r.source},
                       {QStringLiteral("drive_kwh"), r.driveKwh},
                       {QStringLiteral("model_drive_kwh"), r.modelDriveKwh},
                       {QStringLiteral("baseline_method"),
                        r.baselineMethod ? QJsonValue(QLatin1String(engineeringMethodKey(*r.baselineMethod)))
                                         : QJsonValue()},
                       {QStringLiteral("baseline_kwh"), optionalNumber(r.baselineKwh)},
                       {QStringLiteral("model_baseline_kwh"), r.baselineMethod ? QJsonValue(r.modelBaselineKwh)
                                                                               : QJsonValue()},
                       {QStringLiteral("baseline_curve"),
                        r.baselineCurve.isEmpty() ? QJsonValue() : QJsonValue(r.baselineCurve)},
                       {QStringLiteral("drive_difference_pct"), r.driveDifferencePct},
                       {QStringLiteral("baseline_difference_pct"), optionalNumber(r.baselineDifferencePct)},
                       {QStringLiteral("causes"), causes}};
}

QJsonObject savingsRangeJson(const SavingsRange &range)
{
    QJsonArray versus;
    for (const SavingsRangeVersus &v : range.versus) {
        QJsonObject payback = spreadJson(v.simplePayback);
        payback.insert(QStringLiteral("draws_without"), v.drawsWithoutPayback);
        versus.append(QJsonObject{{QStringLiteral("method"), QLatin1String(engineeringMethodKey(v.method))},
                                  {QStringLiteral("savings"), spreadJson(v.savings)},
                                  {QStringLiteral("kwh_saved"), spreadJson(v.kwhSaved)},
                                  {QStringLiteral("npv"), spreadJson(v.npv)},
                                  {QStringLiteral("simple_payback_years"), payback},
                                  {QStringLiteral("p_npv_positive"), v.probabilityNpvPositive}});
    }
    return QJsonObject{{QStringLiteral("n"), range.draws},
                       {QStringLiteral("stream"), static_cast<qint64>(range.stream)},
                       {QStringLiteral("versus"), versus}};
}

QJsonObject inputSourcesJson(const EngineeringSettings &settings)
{
    QJsonObject o;
    for (int i = 0; i < EngineeringKeyCount; ++i)
        o.insert(QLatin1String(engineeringKeyInfo(static_cast<EngineeringKey>(i)).jsonName),
                 QLatin1String(inputSourceKey(settings.sources[static_cast<size_t>(i)])));
    for (int i = 0; i < ProjectInputCount; ++i)
        o.insert(QLatin1String(projectInputInfo(static_cast<ProjectInput>(i)).jsonName),
                 QLatin1String(inputSourceKey(settings.projectSources[static_cast<size_t>(i)])));
    return o;
}

QJsonArray checklistJson(const std::vector<OverstatementCheck> &checks)
{
    QJsonArray a;
    for (const OverstatementCheck &c : checks)
        a.append(QJsonObject{{QStringLiteral("cause"), QLatin1String(overstatementCauseKey(c.cause))},
                             {QStringLiteral("addressed"), c.addressed},
                             {QStringLiteral("basis"), c.basis}});
    return a;
}
