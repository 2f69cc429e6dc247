#include "tariffbill.h"

#include <algorithm>
#include <map>

namespace {

constexpr double MonthsPerYear = TariffMonths;

int periodCount(const WeekHours<int> &periods)
{
    int count = 0;
    for (const auto &kind : periods)
        for (const auto &month : kind)
            for (int p : month)
                count = std::max(count, p + 1);
    return count;
}

// The hours of a month the machine runs in, weighted by the days they stand for.
double runningWeight(const Tariff &t, int month)
{
    double weight = 0;
    for (int kind = 0; kind < DayKindCount; ++kind)
        for (double share : t.schedule.running[kind][month])
            weight += share;
    return weight;
}

} // namespace

// share_j,p = Σ_hours in p (5 run_wd + 2 run_we) / Σ_hours (5 run_wd + 2 run_we)
TariffYear tariffYear(const Tariff &t)
{
    constexpr std::array<double, DayKindCount> DaysPerWeek{5, 2};
    TariffYear year;
    const int energyPeriods = std::max(periodCount(t.schedule.energyPeriod), 1);
    const int demandPeriods = periodCount(t.schedule.demandPeriod);
    year.annualShare.assign(static_cast<size_t>(energyPeriods), 0);
    for (int month = 0; month < TariffMonths; ++month) {
        const bool anyRunning = runningWeight(t, month) > 0;
        std::vector<double> weight(static_cast<size_t>(energyPeriods), 0);
        std::vector<bool> demand(static_cast<size_t>(demandPeriods), false);
        for (int kind = 0; kind < DayKindCount; ++kind)
            for (int hour = 0; hour < TariffHours; ++hour) {
                const double run = anyRunning ? t.schedule.running[kind][month][hour] : 1;
                if (!(run > 0))
                    continue;
                weight[static_cast<size_t>(t.schedule.energyPeriod[kind][month][hour])] += DaysPerWeek[kind] * run;
                if (const int q = t.schedule.demandPeriod[kind][month][hour]; q >= 0)
                    demand[static_cast<size_t>(q)] = true;
            }
        double total = 0;
        for (double w : weight)
            total += w;
        std::vector<double> &share = year.periodShare[month];
        share.assign(weight.size(), 0);
        for (size_t p = 0; p < weight.size(); ++p) {
            share[p] = total > 0 ? weight[p] / total : 0;
            year.annualShare[p] += DaysOfMonth[month] * share[p];
        }
        year.runsInDemandPeriod[month] = std::move(demand);
    }
    for (double &share : year.annualShare)
        share /= DaysOfModelYear;
    return year;
}

// Billing demand_j = max(d_j, R × max_{k=1…11} d_{j−k}) (a demand ratchet as utilities' tariffs state it)
std::array<double, TariffMonths> ratchetedDemand(const std::array<double, TariffMonths> &demand, double ratchetShare)
{
    std::array<double, TariffMonths> billed{};
    for (int j = 0; j < TariffMonths; ++j) {
        double earlier = 0;
        for (int k = 1; k < TariffMonths; ++k)
            earlier = std::max(earlier, demand[static_cast<size_t>((j - k + TariffMonths) % TariffMonths)]);
        billed[j] = std::max(demand[j], ratchetShare * earlier);
    }
    return billed;
}

MethodBill billOf(const Tariff &t, const TariffYear &year, const BillInputs &in)
{
    MethodBill bill;
    bill.fixedCost = t.fixedPerMonth * MonthsPerYear;
    for (MonthlyBill &m : bill.months)
        m.fixedCost = t.fixedPerMonth;
    if (!t.periods) {
        bill.energyCost = in.kwh * in.costPerKwh;
        // Demand billed each month on the peak.
        bill.demandCost = in.peakKw * in.demandChargePerKwMonth * MonthsPerYear;
        for (int j = 0; j < TariffMonths; ++j) {
            bill.months[j].energyCost = bill.energyCost * DaysOfMonth[j] / DaysOfModelYear;
            bill.months[j].demandCost = in.peakKw * in.demandChargePerKwMonth;
        }
        return bill;
    }
    const auto priceOf = [&](size_t p) { return t.energyPricesPerKwh.empty() ? in.costPerKwh : t.energyPricesPerKwh[p]; };
    // Energy_p = kWh × share_p: every running hour carries the same mix of steps.
    for (size_t p = 0; p < year.annualShare.size(); ++p)
        bill.energyCost += priceOf(p) * (in.kwh * year.annualShare[p]);
    for (int j = 0; j < TariffMonths; ++j)
        for (size_t p = 0; p < year.periodShare[j].size(); ++p)
            bill.months[j].energyCost += priceOf(p) * in.kwh * year.periodShare[j][p] * DaysOfMonth[j] / DaysOfModelYear;
    // Demand per charge and month as a share of the peak: 1 in a month the machine runs in the
    // charge's hours, else what the ratchet leaves; each month's charge per kW of the peak.
    std::array<double, TariffMonths> perKw{};
    const auto addCharge = [&](const std::array<double, TariffMonths> &rates,
                               const std::array<double, TariffMonths> &runs) {
        const std::array<double, TariffMonths> billed = ratchetedDemand(runs, t.ratchetShare);
        for (int j = 0; j < TariffMonths; ++j)
            perKw[j] += rates[j] * billed[j];
    };
    std::array<double, TariffMonths> rates{}, runs{};
    for (int j = 0; j < TariffMonths; ++j) {
        rates[j] = t.flatDemandByMonthPerKwMonth.empty() ? in.demandChargePerKwMonth
                                                         : t.flatDemandByMonthPerKwMonth[static_cast<size_t>(j)];
        runs[j] = in.runs ? 1 : 0;
    }
    addCharge(rates, runs);
    for (size_t q = 0; q < t.demandPricesPerKwMonth.size(); ++q) {
        for (int j = 0; j < TariffMonths; ++j) {
            rates[j] = t.demandPricesPerKwMonth[q];
            runs[j] = in.runs && q < year.runsInDemandPeriod[j].size() && year.runsInDemandPeriod[j][q] ? 1 : 0;
        }
        addCharge(rates, runs);
    }
    // Equal months summed as peak × charge × months: a flat tariff by periods bills as the flat one.
    std::map<double, int> monthsAt;
    for (int j = 0; j < TariffMonths; ++j) {
        bill.months[j].demandCost = in.peakKw * perKw[j];
        if (perKw[j] != 0)
            ++monthsAt[perKw[j]];
    }
    for (const auto &[charge, months] : monthsAt)
        bill.demandCost += in.peakKw * charge * months;
    return bill;
}
