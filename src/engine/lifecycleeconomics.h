#pragma once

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

// 0 when I ≤ 0; else the first year in which the cumulative discounted cash flow reaches 0,
// interpolated linearly inside that year; none within the period.
std::optional<double> discountedPaybackYears(double investment, const std::vector<double> &cashFlows,
                                             double discountRate);

// The rate at which NPV = 0, by bisection on [−0.99, 10]; none when NPV has the same sign at both ends.
std::optional<double> internalRateOfReturn(double investment, const std::vector<double> &cashFlows);

// SIR = (NPV + I) / I when I > 0; none otherwise.
std::optional<double> savingsToInvestmentRatio(double netPresentValue, double investment);
