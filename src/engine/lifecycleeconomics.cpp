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

// DPB: the time after which −I + Σ_{τ≤t} cash_τ/(1 + r)^τ stays ≥ 0, linear inside its year (NIST Handbook 135)
std::optional<double> discountedPaybackYears(double investment, const std::vector<double> &cashFlows, double discountRate)
{
    std::vector<double> cumulative{-investment};
    double factor = 1;
    for (double cash : cashFlows) {
        factor /= 1 + discountRate;
        cumulative.push_back(cumulative.back() + cash * factor);
    }
    if (cumulative.back() < 0)
        return std::nullopt;
    // The last year that ends below 0; the payback lies in the year after it.
    for (std::size_t t = cumulative.size() - 1; t-- > 0;)
        if (cumulative[t] < 0)
            return static_cast<double>(t) + (-cumulative[t]) / (cumulative[t + 1] - cumulative[t]);
    return 0.0;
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

EngineeringFigure internalRateOfReturnFigure(double investment, const std::vector<double> &cashFlows)
{
    if (investment <= 0)
        return EngineeringFigure::without(FigureStatus::NoInvestment);
    // Descartes' rule of signs: one change of sign, one rate.
    int changes = 0;
    bool negative = true; // −I
    for (double cash : cashFlows) {
        if (cash == 0)
            continue;
        if ((cash < 0) != negative) {
            ++changes;
            negative = cash < 0;
        }
    }
    if (changes == 0)
        return EngineeringFigure::without(FigureStatus::NoSignChange);
    if (changes > 1)
        return EngineeringFigure::without(FigureStatus::SeveralSignChanges);
    if (netPresentValue(investment, cashFlows, HighestRate) > 0)
        return EngineeringFigure::without(FigureStatus::Above1000Pct);
    return EngineeringFigure::of(internalRateOfReturn(investment, cashFlows));
}

// MIRR = (FV of the gains at r / PV of the outlays at r)^(1/N) − 1 (Brealey, Myers & Allen, Principles of Corporate Finance)
std::optional<double> modifiedInternalRateOfReturn(double investment, const std::vector<double> &cashFlows,
                                                   double reinvestmentRate)
{
    const auto n = static_cast<double>(cashFlows.size());
    if (cashFlows.empty())
        return std::nullopt;
    double gains = 0, outlays = 0;
    const auto add = [&](double cash, double t) {
        if (cash > 0)
            gains += cash * std::pow(1 + reinvestmentRate, n - t);
        else if (cash < 0)
            outlays += -cash * std::pow(1 + reinvestmentRate, -t);
    };
    add(-investment, 0);
    for (std::size_t t = 0; t < cashFlows.size(); ++t)
        add(cashFlows[t], static_cast<double>(t + 1));
    if (gains == 0 || outlays == 0)
        return std::nullopt;
    return std::pow(gains / outlays, 1 / n) - 1;
}

// ROI = (Σ cash_t − I) / I (the undiscounted return on the money invested)
std::optional<double> returnOnInvestment(double investment, const std::vector<double> &cashFlows)
{
    if (!(investment > 0))
        return std::nullopt;
    double total = 0;
    for (double cash : cashFlows)
        total += cash;
    return (total - investment) / investment;
}

// $/t CO2 = −NPV / (N × t CO2 avoided per year) (levelised cost of abatement, undiscounted tonnes)
std::optional<double> co2CostPerTonne(double netPresentValue, int years, double co2TonnesSavedPerYear)
{
    if (!(co2TonnesSavedPerYear > 0) || years <= 0)
        return std::nullopt;
    return -netPresentValue / (years * co2TonnesSavedPerYear);
}
