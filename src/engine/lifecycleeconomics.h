#pragma once

#include "engine/engineeringfigure.h"

#include <optional>
#include <vector>

// Life-cycle economics of an investment with yearly cash flows at the end of each year.

// Lowest and highest rates the internal rate of return is sought between.
inline constexpr double LowestRate = -0.99;
inline constexpr double HighestRate = 10;

// cash_t = (E + D) (1 + e)^(t−1) + (A − E − D): energy and demand savings escalate with the price,
// the rest (carbon savings less the extra maintenance) stays level.
double yearCashFlow(double annualSavings, double escalatingSavings, double escalationRate, int year);

// The cash flows of years 1 … N.
std::vector<double> yearCashFlows(double annualSavings, double escalatingSavings, double escalationRate, int years);

// NPV = −I + Σ cash_t / (1 + r)^t
double netPresentValue(double investment, const std::vector<double> &cashFlows, double discountRate);

// I / A when A > 0 (0 when I ≤ 0); none otherwise.
std::optional<double> simplePaybackYears(double investment, double annualSavings);

// The first time after which the cumulative discounted cash flow stays at or above 0 to the end of
// the period, interpolated linearly inside its year: 0 when it never falls below 0 (I ≤ 0 and no
// year loses money); none when it ends below 0.
std::optional<double> discountedPaybackYears(double investment, const std::vector<double> &cashFlows,
                                             double discountRate);

// The rate at which NPV = 0, by bisection on [−0.99, 10]; none when NPV has the same sign at both ends.
std::optional<double> internalRateOfReturn(double investment, const std::vector<double> &cashFlows);

// SIR = (NPV + I) / I when I > 0; none otherwise.
std::optional<double> savingsToInvestmentRatio(double netPresentValue, double investment);

// The internal rate of return with the rules that keep it from misleading: no investment (I ≤ 0)
// gives none; so does a series (−I, cash_1 … cash_N) that, zeros skipped, changes sign never or
// more than once (no rate, or several); with exactly one change (from − to +) the rate is unique,
// above 1000 % when NPV is still positive there.
EngineeringFigure internalRateOfReturnFigure(double investment, const std::vector<double> &cashFlows);

// MIRR = (Σ_{cash_t>0} cash_t (1+r)^{N−t} / Σ_{cash_t<0} |cash_t| (1+r)^{−t})^{1/N} − 1 over
// t = 0 … N with cash_0 = −I; none when either sum is 0.
std::optional<double> modifiedInternalRateOfReturn(double investment, const std::vector<double> &cashFlows,
                                                   double reinvestmentRate);

// ROI = (Σ cash_t − I) / I when I > 0; none otherwise.
std::optional<double> returnOnInvestment(double investment, const std::vector<double> &cashFlows);

// Cost of the CO2 avoided, $/t = −NPV / (N × t saved per year): negative when avoiding it saves
// money; none when no CO2 is saved.
std::optional<double> co2CostPerTonne(double netPresentValue, int years, double co2TonnesSavedPerYear);
