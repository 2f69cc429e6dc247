#include "lifecycleeconomics.h"

#include <algorithm>
#include <cmath>

// cash_t = (E + D)(1 + e)^(t−1) + (A − E − D) (NIST Handbook 135: end-of-year, escalating energy)
double yearCashFlow(double annualSavings, double escalatingSavings, double escalationRate, int year)
{
    return escalatingSavings * std::pow(1 + escalationRate, year - 1) + (annualSavings - escalatingSavings);
}

std::vector<double> yearCashFlows(double annualSavings, double escalatingSavings, double escalationRate, int years)
{
    std::vector<double> flows;
    flows.reserve(static_cast<std::size_t>(std::max(years, 0)));
    for (int t = 1; t <= years; ++t)
        flows.push_back(yearCashFlow(annualSavings, escalatingSavings, escalationRate, t));
    return flows;
}

// NPV = −I + Σ cash_t / (1 + r)^t (NIST Handbook 135 present value)
double netPresentValue(double investment, const std::vector<double> &cashFlows, double discountRate)
{
    double npv = -investment;
    double factor = 1;
    for (double cash : cashFlows) {
        factor /= 1 + discountRate;
        npv += cash * factor;
    }
    return npv;
}

// SPB = I / A (NIST Handbook 135 simple payback)
std::optional<double> simplePaybackYears(double investment, double annualSavings)
{
    if (!(annualSavings > 0))
        return std::nullopt;
    return investment <= 0 ? 0 : investment / annualSavings;
}

// DPB: first t with −I + Σ_{τ≤t} cash_τ/(1 + r)^τ ≥ 0, linear inside the year (NIST Handbook 135)
std::optional<double> discountedPaybackYears(double investment, const std::vector<double> &cashFlows,
                                             double discountRate)
{
    if (investment <= 0)
        return 0.0;
    double cumulative = -investment;
    double factor = 1;
    for (std::size_t t = 0; t < cashFlows.size(); ++t) {
        factor /= 1 + discountRate;
        const double discounted = cashFlows[t] * factor;
        if (cumulative + discounted >= 0 && discounted > 0)
            return static_cast<double>(t) + (-cumulative) / discounted;
        cumulative += discounted;
    }
    return std::nullopt;
}

// IRR: NPV(r) = 0 by bisection on [−0.99, 10] keeping the sign change (NIST Handbook 135 AIRR's base)
std::optional<double> internalRateOfReturn(double investment, const std::vector<double> &cashFlows)
{
    const auto npv = [&](double r) { return netPresentValue(investment, cashFlows, r); };
    double low = LowestRate, high = HighestRate;
    const double atLow = npv(low);
    if (atLow == 0)
        return low;
    const double atHigh = npv(high);
    if (std::signbit(atLow) == std::signbit(atHigh) || std::isnan(atLow) || std::isnan(atHigh))
        return std::nullopt;
    const bool lowNegative = std::signbit(atLow);
    for (int i = 0; i < 200 && high - low >= 1e-12; ++i) {
        const double mid = (low + high) / 2;
        const double atMid = npv(mid);
        if (atMid == 0)
            return mid;
        if (std::signbit(atMid) == lowNegative)
            low = mid;
        else
            high = mid;
    }
    return (low + high) / 2;
}

// SIR = PV(savings) / I = (NPV + I) / I (NIST Handbook 135)
std::optional<double> savingsToInvestmentRatio(double netPresentValue, double investment)
{
    if (!(investment > 0))
        return std::nullopt;
    return (netPresentValue + investment) / investment;
}
