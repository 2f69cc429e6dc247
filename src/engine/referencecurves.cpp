#include "engine/referencecurves.h"

#include "engine/engineeringtornado.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Bonneville Power Administration / US DOE ASD calculator: "ASD part-load input power" curve for an
// adjustable-speed drive, % of design kW against % flow.
constexpr ReferenceCurve DriveCurve{"vfd",
                                    "Adjustable-speed drive",
                                    "BPA / US DOE adjustable-speed-drive calculator, ASD curve",
                                    {5.9, -0.19567, 0.00766, 0.00004}};
// The same calculator's eddy-current drive curve.
constexpr ReferenceCurve EddyCurrentCurve{"eddy_current",
                                          "Eddy-current drive",
                                          "BPA / US DOE adjustable-speed-drive calculator, eddy-current curve",
                                          {16.39683, -0.05647, 0.01237, -0.00003}};

// The fan calculator of the same workbook, "References and Equations", polynomial coefficients of
// fan types 1 to 5 (its fan types sheet names them); A1 … A4 as printed there.
constexpr std::array<ReferenceCurve, 5> FanControlCurves{{
    {"inlet_vane_fc", "Inlet guide vane, forward-curved fan",
     "BPA / US DOE adjustable-speed-drive calculator, fan type 1", {20.00000, 0.06808, -0.00128, 0.00009}},
    {"inlet_vane_bi", "Inlet guide vane, backward-inclined or airfoil fan",
     "BPA / US DOE adjustable-speed-drive calculator, fan type 2", {47.26190, 0.67944, -0.01554, 0.00014}},
    {"inlet_damper_box", "Inlet damper box",
     "BPA / US DOE adjustable-speed-drive calculator, fan type 3", {50.25833, 0.71648, -0.01452, 0.00013}},
    {"outlet_damper_fc", "Outlet damper, forward-curved fan",
     "BPA / US DOE adjustable-speed-drive calculator, fan type 4", {20.41905, 0.10983, 0.00745, 0.00000}},
    {"outlet_damper_bi", "Outlet damper, backward-inclined or airfoil fan",
     "BPA / US DOE adjustable-speed-drive calculator, fan type 5", {55.92857, -0.56905, 0.02462, -0.00014}},
}};

double differencePct(double model, double reference)
{
    return reference != 0 ? (model - reference) / reference * 100 : 0;
}

QString grouped(double v, QChar sep)
{
    QString digits = QString::number(std::llround(std::abs(v)));
    if (!sep.isNull())
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, sep);
    return v < 0 ? QStringLiteral("-") + digits : digits;
}

} // namespace

const ReferenceCurve &referenceDriveCurve() { return DriveCurve; }
const ReferenceCurve &referenceEddyCurrentCurve() { return EddyCurrentCurve; }

std::span<const ReferenceCurve> referenceFanControlCurves() { return FanControlCurves; }

const ReferenceCurve *referenceCurveOf(ApplicationKind kind, EngineeringMethod method)
{
    if (kind != ApplicationKind::Fan)
        return nullptr;
    // The method's blades are not known: the backward-inclined or airfoil fan's curves, those of the
    // larger fans a drive is usually claimed for.
    if (method == EngineeringMethod::InletVane)
        return &FanControlCurves[1];
    if (method == EngineeringMethod::Damper)
        return &FanControlCurves[4];
    return nullptr;
}

// The calculators' cubic in % flow.
double referencePercentOfDesign(const ReferenceCurve &curve, double flowPercent)
{
    const double c = flowPercent;
    return curve.a[0] + curve.a[1] * c + curve.a[2] * c * c + curve.a[3] * c * c * c;
}

// The calculators' design input power: rated HP at the load, through the motor's efficiency.
double referenceDesignInputKw(const EngineeringInputs &inputs)
{
    return inputs.motorEfficiency > 0 ? inputs.motorHp * 0.746 * inputs.loadShare / inputs.motorEfficiency : 0;
}

double referenceAnnualKwh(const ReferenceCurve &curve, const EngineeringInputs &inputs)
{
    const double design = referenceDesignInputKw(inputs);
    double kwh = 0;
    for (int i = 0; i < FlowStepCount; ++i) {
        const double flow = (FlowStepCount - i) * 10.0; // entry 0 is 100 % flow
        kwh += design * referencePercentOfDesign(curve, flow) / 100 * inputs.hoursPerYear * inputs.dutyPercent[i] / 100;
    }
    return kwh;
}

ReferenceComparison CompareWithReference(const EngineeringInputs &inputs, const EngineeringResults &results)
{
    ReferenceComparison r;
    r.source = QString::fromLatin1(DriveCurve.source);
    // On a maker's curve the load is no input: the design point's shaft power over the rating is.
    EngineeringInputs reference = inputs;
    if (results.curve)
        reference.loadShare = results.curve->designLoad;
    r.driveKwh = referenceAnnualKwh(DriveCurve, reference);
    if (const EngineeringMethodResult *drive = results.method(EngineeringMethod::Drive))
        r.modelDriveKwh = drive->kwh;
    r.driveDifferencePct = differencePct(r.modelDriveKwh, r.driveKwh);
    // The method compared is the alternative that costs least, as the sensitivity chart has it.
    r.baselineMethod = tornadoAlternative(results);
    if (const EngineeringMethodResult *baseline = results.method(*r.baselineMethod)) {
        r.modelBaselineKwh = baseline->kwh;
        r.baselineTitle = inputs.title(*r.baselineMethod);
        if (const ReferenceCurve *curve = referenceCurveOf(inputs.kind, *r.baselineMethod)) {
            r.baselineKwh = referenceAnnualKwh(*curve, reference);
            r.baselineCurve = QString::fromLatin1(curve->name) + QStringLiteral(" (") + QLatin1String(curve->source)
                              + QLatin1Char(')');
            r.baselineDifferencePct = differencePct(r.modelBaselineKwh, *r.baselineKwh);
        }
    }
    if (std::abs(r.driveDifferencePct) > ReferenceNoteThresholdPct) {
        const bool noStaticHead = inputs.datasheet ? inputs.datasheet->staticHead <= 0 : inputs.staticHeadShare <= 0;
        if (noStaticHead)
            r.causes << QStringLiteral("no static head assumed");
        else if (!inputs.datasheet && inputs.staticHeadShare < 0.2 && r.driveDifferencePct < 0)
            r.causes << QStringLiteral("low static head (%1 %)").arg(inputs.staticHeadShare * 100, 0, 'f', 0);
        if (!inputs.drivePartLoad)
            r.causes << QStringLiteral("drive part-load losses off");
        if (!inputs.motorPartLoad)
            r.causes << QStringLiteral("motor part-load losses off");
        if (r.causes.isEmpty())
            r.causes << QStringLiteral("the model's curve differs from the calculators' average");
    }
    return r;
}

QString referenceNote(const ReferenceComparison &reference, QChar thousandSep)
{
    if (reference.driveKwh <= 0)
        return {};
    QString note = QStringLiteral("Drive %1 kWh/yr against the reference's %2 kWh/yr (%3%4 %)")
                       .arg(grouped(reference.modelDriveKwh, thousandSep), grouped(reference.driveKwh, thousandSep),
                            reference.driveDifferencePct >= 0 ? QStringLiteral("+") : QString())
                       .arg(reference.driveDifferencePct, 0, 'f', 1);
    if (!reference.causes.isEmpty())
        note += QStringLiteral(": ") + reference.causes.join(QStringLiteral("; "));
    note += QLatin1Char('.');
    if (reference.baselineKwh && reference.baselineDifferencePct)
        note += QStringLiteral(" %1 %2 kWh/yr against the reference's %3 kWh/yr (%4%5 %).")
                    .arg(reference.baselineTitle, grouped(reference.modelBaselineKwh, thousandSep),
                         grouped(*reference.baselineKwh, thousandSep),
                         *reference.baselineDifferencePct >= 0 ? QStringLiteral("+") : QString())
                    .arg(*reference.baselineDifferencePct, 0, 'f', 1);
    return note;
}
