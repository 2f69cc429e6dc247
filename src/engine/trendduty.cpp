#include "trendduty.h"

#include "systemcurve.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr int WeeksYearHours = 24 * 7 * 52;
constexpr int FullYearHours = 8760;
} // namespace

std::optional<std::array<int, TrendStepCount>> largestRemainderDuty(const TrendStepHours &hours)
{
    double running = 0;
    for (int i = 0; i < TrendStepCount; ++i)
        running += hours[i];
    if (!(running > 0))
        return std::nullopt;
    std::array<int, TrendStepCount> duty{};
    std::array<double, TrendStepCount> remainder{};
    int given = 0;
    for (int i = 0; i < TrendStepCount; ++i) {
        const double share = hours[i] / running * 100;
        duty[i] = static_cast<int>(std::floor(share));
        remainder[i] = share - duty[i];
        given += duty[i];
    }
    // Entry 0 is the highest flow, so a strict comparison in index order gives ties to it.
    for (; given < 100; ++given) {
        int best = 0;
        for (int i = 1; i < TrendStepCount; ++i)
            if (remainder[i] > remainder[best])
                best = i;
        ++duty[best];
        remainder[best] = -1;
    }
    return duty;
}

// H_a = H_run × 8760 / H_span (the measured share of running time over a year)
double annualRunningHours(double runningHours, double spanHours)
{
    return spanHours > 0 ? runningHours * FullYearHours / spanHours : 0.0;
}

int RunningSchedule::annualHours() const
{
    const int product = hoursPerDay * daysPerWeek * weeksPerYear;
    return product == WeeksYearHours ? FullYearHours : product;
}

RunningSchedule nearestRunningSchedule(double annualHours)
{
    RunningSchedule best;
    double bestDistance = std::abs(best.annualHours() - annualHours);
    for (int weeks = 52; weeks >= 1; --weeks)
        for (int days = 7; days >= 1; --days)
            for (int hours = 24; hours >= 1; --hours) {
                const RunningSchedule s{hours, days, weeks};
                const double distance = std::abs(s.annualHours() - annualHours);
                if (distance < bestDistance) {
                    best = s;
                    bestDistance = distance;
                }
            }
    return best;
}
