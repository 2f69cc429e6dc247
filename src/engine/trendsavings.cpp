#include "trendsavings.h"

#include "engineeringmodel.h"

#include <algorithm>

namespace {
constexpr double MsPerHour = 3600.0 * 1000.0;
} // namespace

EngineeringMethod defaultTrendBaseline(ApplicationKind kind)
{
    return kind == ApplicationKind::Pump ? EngineeringMethod::Valve : EngineeringMethod::Damper;
}

std::optional<TrendSavings> trendSavings(const TrendResult &trend, const EngineeringInputs &inputs,
                                         EngineeringMethod baseline, double confidence, const MachineCurve *curve)
{
    if (!trend.fit)
        return std::nullopt;
    const TrendFit &fit = *trend.fit;
    TrendSavings s;
    s.baseline = baseline;
    s.confidence = confidence;
    const std::optional<int> peak = EngineeringPeakStep(inputs);
    s.baselineKwh = EngineeringMethodTotals(baseline, inputs, peak, curve).kwh;
    // E_drive = Σ h_i r_i (β0 + β1 n_i³) over the duty cycle's steps, r_i the share a cycling drive runs.
    for (const EngineeringStep &st : EngineeringSteps(EngineeringMethod::Drive, inputs, curve))
        if (st.hours > 0)
            s.driveKwh += st.hours * st.runShare * fit.powerKw(st.speedFraction);
    s.kwhSaved = s.baselineKwh - s.driveKwh;
    s.fraction = s.baselineKwh > 0 ? s.kwhSaved / s.baselineKwh : 0;
    const double medianHours = static_cast<double>(trend.bins.medianIntervalMs) / MsPerHour;
    s.m = medianHours > 0 ? inputs.hoursPerYear / medianHours : 0;
    s.t = studentTwoSided(confidence, fit.nEff - FitParameters);
    if (!s.t) {
        s.messages << QStringLiteral("too few effective points for an uncertainty: n′ − p = %1 is not above 0")
                          .arg(fit.nEff - FitParameters, 0, 'f', 2);
    } else if (!(s.kwhSaved > 0)) {
        s.messages << QStringLiteral("the drive saves nothing against the baseline: no uncertainty of the savings");
    } else if (s.m > 0) {
        s.uncertainty = fractionalSavingsUncertainty(*s.t, fit.cvRmse, s.driveKwh, s.kwhSaved,
                                                     static_cast<double>(fit.n), fit.nEff, s.m);
        if (*s.uncertainty > TrendUncertaintyLimit)
            s.messages << QStringLiteral("the savings uncertainty of %1 % is above Guideline 14's limit of 50 %")
                              .arg(*s.uncertainty * 100, 0, 'f', 1);
    }
    return s;
}
