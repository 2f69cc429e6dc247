#pragma once

#include "data/engineeringsettings.h"

#include <QString>

#include <array>
#include <vector>

// The tariff a project's energy is billed by: flat (one price, one demand charge) or by periods
// of the hours of weekdays and weekend days, month by month as rate databases keep them.

inline constexpr int TariffMonths = 12;
inline constexpr int TariffHours = 24;
inline constexpr int TariffPeriodsMax = 12;

enum class DayKind { Weekday, Weekend };
inline constexpr int DayKindCount = 2;

// Days of each month of the model year (not a leap year).
inline constexpr std::array<int, TariffMonths> DaysOfMonth{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
inline constexpr int DaysOfModelYear = 365;

// One value per hour of the day for each month, for weekdays and for weekend days.
template<typename T>
using WeekHours = std::array<std::array<std::array<T, TariffHours>, TariffMonths>, DayKindCount>;

struct TariffSchedule
{
    WeekHours<int> energyPeriod{}; // index into the energy prices
    WeekHours<int> demandPeriod{}; // index into the demand charges; -1: no demand period
    WeekHours<double> running{};   // share of the hour the machine runs, 0 to 1
};

struct Tariff
{
    bool periods = false;
    TariffSchedule schedule;
    std::vector<double> energyPricesPerKwh;          // by energy period; empty: the project's price
    std::vector<double> demandPricesPerKwMonth;      // by demand period
    std::vector<double> flatDemandByMonthPerKwMonth; // 12; empty: the demand charge every month
    double fixedPerMonth = 0;
    double ratchetShare = 0; // R, fraction
};

// Whether a schedule list holds one day (24 numbers) or one day per month (12 × 24).
bool isScheduleByMonth(const std::vector<double> &list);

// The running shares of the project's week: its hours per day from 0:00 on the weekdays, and on
// the weekend the days per week beyond five, as a share of the weekend's two days.
WeekHours<double> projectRunningHours(int hoursPerDay, int daysPerWeek);

// The tariff of the settings, the running hours the schedule leaves empty from the project's week.
Tariff TariffFromSettings(const EngineeringSettings &settings, int hoursPerDay, int daysPerWeek);

// Why the tariff cannot be billed (a period without a price), or empty.
QString tariffProblem(const Tariff &tariff);

// The tariff in a line, as the outputs name it: "flat" or "periods: 2 energy periods, 1 demand
// period, fixed $25.00 a month, ratchet 80 %".
QString tariffSummary(const Tariff &tariff);
