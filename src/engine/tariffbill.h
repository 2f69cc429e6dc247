#pragma once

#include "engine/tariff.h"

#include <array>
#include <vector>

// One month of a method's bill.
struct MonthlyBill
{
    double energyCost = 0;
    double demandCost = 0;
    double fixedCost = 0;
    double total() const { return energyCost + demandCost + fixedCost; }
};

// A method's bill over the model year: the annual figures and the twelve months.
struct MethodBill
{
    double energyCost = 0;
    double demandCost = 0;
    double fixedCost = 0;
    std::array<MonthlyBill, TariffMonths> months{};
    double total() const { return energyCost + demandCost + fixedCost; }
};

// Where the model year's running hours fall: month j runs H × days_j / 365 hours, shared over the
// energy periods as the week schedule's running hours are (weekdays 5/7 and weekend days 2/7 of
// the month's days); a month whose schedule runs in no hour runs in all of them.
struct TariffYear
{
    std::array<std::vector<double>, TariffMonths> periodShare; // by energy period, summing to 1
    std::vector<double> annualShare;                           // Σ_j days_j share_j,p / 365
    std::array<std::vector<bool>, TariffMonths> runsInDemandPeriod;
};

TariffYear tariffYear(const Tariff &tariff);

// What a method's year of energy and peak demand costs.
struct BillInputs
{
    double kwh = 0;
    double peakKw = 0;
    double costPerKwh = 0;             // the flat price, and every period's without prices of their own
    double demandChargePerKwMonth = 0; // the flat demand charge, every month without monthly charges
    bool runs = false;                 // whether the year has running hours (H > 0)
};

// The bill: flat, energy = kWh × price and demand = peak × charge × 12, spread over the months by
// their running hours and equally; by periods, each period's energy at its price, and demand per
// month at the flat charge and per demand period the machine runs in, ratcheted; the fixed charge
// each month.
MethodBill billOf(const Tariff &tariff, const TariffYear &year, const BillInputs &in);

// Billing demand_j = max(d_j, R × max(d_j−1 … d_j−11)), the months before January taken from the
// same year (the year repeats).
std::array<double, TariffMonths> ratchetedDemand(const std::array<double, TariffMonths> &demand, double ratchetShare);
