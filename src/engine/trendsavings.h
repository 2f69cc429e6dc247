#pragma once

#include "engineeringinputs.h"
#include "trendanalysis.h"

#include <QStringList>

#include <optional>

// The savings a trend's fit measures against a baseline method, with their uncertainty.
struct TrendSavings
{
    EngineeringMethod baseline = EngineeringMethod::Damper;
    double baselineKwh = 0; // the model's, over the trend's duty cycle and annual running hours
    double driveKwh = 0;    // the fit's, over the same
    double kwhSaved = 0;
    double fraction = 0;   // kWh saved / baseline kWh
    double confidence = 0; // 0.68 … 0.95
    std::optional<double> t;
    double m = 0;                      // intervals of the median length in a year's running hours
    std::optional<double> uncertainty; // U, a fraction of the savings
    QStringList messages;
};

// The baseline a kind compares with when none is chosen: the outlet damper for fans, the valve for pumps.
EngineeringMethod defaultTrendBaseline(ApplicationKind kind);

// The savings of the drive the trend measured. `inputs` holds the project with the trend's duty
// cycle and annual running hours, `curve` the maker's curve it runs on (none: the generic curve).
// Nothing without a fit.
std::optional<TrendSavings> trendSavings(const TrendResult &trend, const EngineeringInputs &inputs,
                                         EngineeringMethod baseline, double confidence,
                                         const MachineCurve *curve = nullptr);

// The confidence level the savings are stated at unless another is chosen.
inline constexpr double TrendDefaultConfidence = 0.90;

// Above this fractional uncertainty the savings are not established (ASHRAE Guideline 14).
inline constexpr double TrendUncertaintyLimit = 0.5;
