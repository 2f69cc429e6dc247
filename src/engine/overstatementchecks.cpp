#include "engine/overstatementchecks.h"

#include "engine/engineeringtornado.h"

#include <QStringList>

#include <array>

namespace {

struct CauseInfo
{
    const char *key;
    const char *label;
};
constexpr std::array<CauseInfo, OverstatementCauseCount> Causes{{
    {"static_head", "Static head"},
    {"less_than_square_head", "Less-than-square head elements"},
    {"efficient_existing_controls", "Efficient existing controls"},
    {"drive_and_motor_losses", "Drive and low-load motor losses"},
    {"measured_full_flow_power", "Unmeasured full-flow power"},
}};

QString sourceWord(InputSource source) { return inputSourceLabel(source).toLower(); }

QString percent(double share) { return QString::number(share * 100, 'f', share * 100 < 10 ? 1 : 0); }

OverstatementCheck staticHead(const EngineeringInputs &in)
{
    const InputSource source = in.source(in.datasheet ? EngineeringKey::SystemStaticHead : EngineeringKey::StaticHead);
    const double share = in.staticHeadShare; // a data sheet's static head over its design head
    if (share <= 0)
        return {OverstatementCause::StaticHead, false, QStringLiteral("no static head given")};
    return {OverstatementCause::StaticHead, true,
            QStringLiteral("static head %1 % of design (%2)").arg(percent(share), sourceWord(source))};
}

OverstatementCheck lessThanSquare(const EngineeringInputs &in)
{
    const OverstatementCause cause = OverstatementCause::LessThanSquare;
    if (!in.datasheet)
        return {cause, false, QStringLiteral("the generic curve's losses rise with the square of flow")};
    const DatasheetInputs &d = *in.datasheet;
    if (d.control != CurveControl::System)
        return {cause, true, QStringLiteral("the drive holds a set-point head")};
    if (d.systemExponent < 2)
        return {cause, true,
                QStringLiteral("system curve exponent %1 (%2)")
                    .arg(QString::number(d.systemExponent), sourceWord(in.source(EngineeringKey::SystemExponent)))};
    return {cause, false, QStringLiteral("system curve exponent 2")};
}

OverstatementCheck efficientControls(const EngineeringInputs &in, const EngineeringResults &results)
{
    const OverstatementCause cause = OverstatementCause::EfficientControls;
    const EngineeringMethodResult *best = nullptr;
    const EngineeringMethodResult *worst = nullptr;
    for (const EngineeringMethodResult &m : results.methods) {
        if (m.method == EngineeringMethod::Drive)
            continue;
        if (!best || m.totalCost < best->totalCost)
            best = &m;
        if (!worst || m.totalCost > worst->totalCost)
            worst = &m;
    }
    if (!best || results.refused())
        return {cause, false, QStringLiteral("no alternative analysed")};
    // The drive is set against every method; the cheapest is the one a claim must survive.
    const QString against = QStringLiteral("savings also against the cheapest alternative, %1").arg(in.title(best->method));
    return {cause, best != worst, against};
}

OverstatementCheck driveMotorLosses(const EngineeringInputs &in)
{
    const bool drive = in.drivePartLoad || in.driveDeclared;
    QStringList parts;
    parts << (in.driveDeclared ? QStringLiteral("drive losses as declared")
                               : QStringLiteral("drive part-load losses %1").arg(drive ? "on" : "off"));
    parts << QStringLiteral("motor part-load losses %1").arg(in.motorPartLoad ? "on" : "off");
    return {OverstatementCause::DriveMotorLosses, drive && in.motorPartLoad, parts.join(QStringLiteral(", "))};
}

OverstatementCheck fullFlowPower(const EngineeringInputs &in)
{
    // The full-flow power rests on the load, or on a data sheet's design point.
    const EngineeringKey key = in.datasheet ? EngineeringKey::DesignHead : EngineeringKey::MotorLoad;
    const InputSource source = in.source(key);
    const QString what = in.datasheet ? QStringLiteral("design point") : QStringLiteral("load at full flow");
    return {OverstatementCause::FullFlowPower, source == InputSource::Measured,
            QStringLiteral("%1 %2").arg(what, sourceWord(source))};
}

} // namespace

const char *overstatementCauseKey(OverstatementCause cause) { return Causes[static_cast<size_t>(cause)].key; }

QString overstatementCauseLabel(OverstatementCause cause)
{
    return QString::fromLatin1(Causes[static_cast<size_t>(cause)].label);
}

std::vector<OverstatementCheck> OverstatementChecklist(const EngineeringInputs &inputs, const EngineeringResults &results)
{
    return {staticHead(inputs), lessThanSquare(inputs), efficientControls(inputs, results), driveMotorLosses(inputs),
            fullFlowPower(inputs)};
}

QString overstatementChecklistLine(const std::vector<OverstatementCheck> &checks)
{
    QStringList addressed, open;
    for (const OverstatementCheck &c : checks)
        (c.addressed ? addressed : open) << QStringLiteral("%1 (%2)").arg(overstatementCauseLabel(c.cause).toLower(), c.basis);
    QStringList parts;
    if (!addressed.isEmpty())
        parts << QStringLiteral("Addressed: ") + addressed.join(QStringLiteral("; "));
    if (!open.isEmpty())
        parts << QStringLiteral("Not addressed: ") + open.join(QStringLiteral("; "));
    return parts.join(QStringLiteral(". ")) + QLatin1Char('.');
}
