#pragma once

#include "engine/engineeringinputs.h"
#include "engine/engineeringmodel.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <span>

// A published part-load curve of the reviewers' adjustable-speed-drive calculators: input power as
// % of the design input power, A1 + A2 C + A3 C² + A4 C³, C the flow in % (10–100).
struct ReferenceCurve
{
    const char *key;    // "vfd", "eddy_current"
    const char *name;   // as the page names it
    const char *source; // where its coefficients are published
    std::array<double, 4> a;
};

// The adjustable-speed-drive curve and the eddy-current drive curve.
const ReferenceCurve &referenceDriveCurve();
const ReferenceCurve &referenceEddyCurrentCurve();

// The fan calculator's curves of the controls a drive replaces, in its order: inlet guide vanes
// of forward-curved and of backward-inclined or airfoil fans, the inlet box damper, outlet dampers
// of forward-curved and of backward-inclined or airfoil fans.
std::span<const ReferenceCurve> referenceFanControlCurves();

// The calculators' curve of a method the analysis compares, where they publish one: a fan's inlet
// vane and damper as on a backward-inclined or airfoil fan. None for no control, the custom methods
// and a pump's valve.
const ReferenceCurve *referenceCurveOf(ApplicationKind kind, EngineeringMethod method);

// Power as % of the design input power at `flowPercent`.
double referencePercentOfDesign(const ReferenceCurve &curve, double flowPercent);

// Design input kW of the calculators: HP × 0.746 × load / motor efficiency.
double referenceDesignInputKw(const EngineeringInputs &inputs);

// Annual kWh on a curve: Σ design kW × curve % / 100 × H × duty / 100 over the steps.
double referenceAnnualKwh(const ReferenceCurve &curve, const EngineeringInputs &inputs);

// The reference beside the analysis: the drive's kWh on the reference curve against the model's,
// and the method compared (the cheapest alternative) on the calculators' curve of it, where one is
// published.
struct ReferenceComparison
{
    QString source;
    double driveKwh = 0;      // on the reference curve
    double modelDriveKwh = 0; // the analysis'
    double driveDifferencePct = 0;
    std::optional<EngineeringMethod> baselineMethod;
    std::optional<double> baselineKwh; // on the calculators' curve of that method, where one is held
    double modelBaselineKwh = 0;       // the analysis'
    std::optional<double> baselineDifferencePct;
    QString baselineTitle;
    QString baselineCurve; // the calculators' curve it is set against, "" without one
    // When the drive differs by more than 10 %: the inputs that make most of it, as a reviewer reads them.
    QStringList causes;
};

// Differences beyond this share carry their causes.
inline constexpr double ReferenceNoteThresholdPct = 10;

ReferenceComparison CompareWithReference(const EngineeringInputs &inputs, const EngineeringResults &results);

// "Drive 142,043 kWh/yr against the reference's 167,210 kWh/yr (-15.1 %): no static head assumed."
// then, where the calculators have a curve of the method compared, "Inlet Vane … against …", one
// line, with the thousands separator given; empty without figures.
QString referenceNote(const ReferenceComparison &reference, QChar thousandSep);
