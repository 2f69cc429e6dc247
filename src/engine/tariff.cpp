#include "tariff.h"

#include <QStringList>

#include <algorithm>

namespace {

// A list of 24 or 12 × 24 numbers into its hours of every month; an empty list leaves `hours`.
template<typename T, typename Convert>
void fillHours(std::array<std::array<T, TariffHours>, TariffMonths> &hours, const std::vector<double> &list,
               Convert convert)
{
    if (list.empty())
        return;
    const bool byMonth = isScheduleByMonth(list);
    for (int month = 0; month < TariffMonths; ++month)
        for (int hour = 0; hour < TariffHours; ++hour)
            hours[month][hour] = convert(list[static_cast<size_t>((byMonth ? month * TariffHours : 0) + hour)]);
}

constexpr std::array<EngineeringKey, DayKindCount> EnergyKeys{EngineeringKey::EnergyWeekday,
                                                              EngineeringKey::EnergyWeekend};
constexpr std::array<EngineeringKey, DayKindCount> DemandKeys{EngineeringKey::DemandWeekday,
                                                              EngineeringKey::DemandWeekend};
constexpr std::array<EngineeringKey, DayKindCount> RunKeys{EngineeringKey::RunWeekday, EngineeringKey::RunWeekend};

} // namespace

bool isScheduleByMonth(const std::vector<double> &list) { return list.size() == TariffMonths * TariffHours; }

WeekHours<double> projectRunningHours(int hoursPerDay, int daysPerWeek)
{
    constexpr int WeekdaysPerWeek = 5;
    constexpr int WeekendDays = 2;
    const double days = std::clamp(daysPerWeek, 0, WeekdaysPerWeek + WeekendDays);
    const std::array<double, DayKindCount> dayShare{std::min(days, double(WeekdaysPerWeek)) / WeekdaysPerWeek,
                                                    std::max(days - WeekdaysPerWeek, 0.0) / WeekendDays};
    WeekHours<double> running{};
    for (int kind = 0; kind < DayKindCount; ++kind)
        for (auto &month : running[kind])
            for (int hour = 0; hour < TariffHours; ++hour)
                month[hour] = std::clamp(double(hoursPerDay - hour), 0.0, 1.0) * dayShare[kind];
    return running;
}

Tariff TariffFromSettings(const EngineeringSettings &settings, int hoursPerDay, int daysPerWeek)
{
    Tariff t;
    t.periods = settings.value(EngineeringKey::Tariff) == 1;
    t.schedule.running = projectRunningHours(hoursPerDay, daysPerWeek);
    for (int kind = 0; kind < DayKindCount; ++kind) {
        for (auto &month : t.schedule.demandPeriod[kind])
            month.fill(-1);
        // Periods are numbered from 1 in the file, 0 for no demand period.
        fillHours(t.schedule.energyPeriod[kind], settings.list(EnergyKeys[kind]),
                  [](double v) { return static_cast<int>(v) - 1; });
        fillHours(t.schedule.demandPeriod[kind], settings.list(DemandKeys[kind]),
                  [](double v) { return static_cast<int>(v) - 1; });
        fillHours(t.schedule.running[kind], settings.list(RunKeys[kind]), [](double v) { return v; });
    }
    t.energyPricesPerKwh = settings.list(EngineeringKey::EnergyPrices);
    t.demandPricesPerKwMonth = settings.list(EngineeringKey::DemandPrices);
    t.flatDemandByMonthPerKwMonth = settings.list(EngineeringKey::FlatDemandByMonth);
    t.fixedPerMonth = settings.value(EngineeringKey::FixedCharge);
    t.ratchetShare = settings.value(EngineeringKey::Ratchet) / 100;
    return t;
}

namespace {

// The energy periods (at least 1) and the demand periods (0: none) the schedule uses.
std::pair<int, int> periodCounts(const TariffSchedule &schedule)
{
    int energy = 1, demand = 0;
    for (int kind = 0; kind < DayKindCount; ++kind)
        for (int month = 0; month < TariffMonths; ++month)
            for (int hour = 0; hour < TariffHours; ++hour) {
                energy = std::max(energy, schedule.energyPeriod[kind][month][hour] + 1);
                demand = std::max(demand, schedule.demandPeriod[kind][month][hour] + 1);
            }
    return {energy, demand};
}

} // namespace

QString tariffProblem(const Tariff &t)
{
    if (!t.periods)
        return {};
    const auto [energyPeriods, demandPeriods] = periodCounts(t.schedule);
    if (!t.energyPricesPerKwh.empty() && energyPeriods > static_cast<int>(t.energyPricesPerKwh.size()))
        return QStringLiteral("Energy period %1 has no price.").arg(t.energyPricesPerKwh.size() + 1);
    if (demandPeriods > static_cast<int>(t.demandPricesPerKwMonth.size()))
        return QStringLiteral("Demand period %1 has no charge.").arg(t.demandPricesPerKwMonth.size() + 1);
    return {};
}

QString tariffSummary(const Tariff &t)
{
    QStringList parts;
    if (t.periods) {
        const auto [energy, demand] = periodCounts(t.schedule);
        parts << QStringLiteral("%1 energy period%2").arg(energy).arg(energy == 1 ? "" : "s");
        if (demand > 0)
            parts << QStringLiteral("%1 demand period%2").arg(demand).arg(demand == 1 ? "" : "s");
    }
    if (t.fixedPerMonth != 0)
        parts << QStringLiteral("fixed $%1 a month").arg(t.fixedPerMonth, 0, 'f', 2);
    if (t.periods && t.ratchetShare > 0)
        parts << QStringLiteral("ratchet %1 %").arg(t.ratchetShare * 100);
    const QString kind = t.periods ? QStringLiteral("periods") : QStringLiteral("flat");
    return parts.isEmpty() ? kind : kind + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}
