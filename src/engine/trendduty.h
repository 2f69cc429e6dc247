#pragma once

#include "systemcurve.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

// How a trend's measured flow or speed becomes the project's duty cycle: the flow fraction of each
// interval, its flow step, the whole-percent duty per step and the running schedule a year.

// Steps of the duty cycle in its own order (entry 0 is 100 % flow … entry 9 is 10 %), then the
// intervals in which the machine did not run.
inline constexpr int TrendStepCount = 10;
inline constexpr int TrendOffStep = TrendStepCount;
using TrendStepHours = std::array<double, TrendStepCount + 1>;

// Below this flow fraction the machine counts as not running.
inline constexpr double TrendRunningFlow = 0.05;
// Above this flow fraction an interval counts at 100 % with the above-range flag.
inline constexpr double TrendAboveRangeFlow = 1.05;

// The flow at speed n where the machine curve H = k n² − (k − 1) q² meets the system curve
// H = s + (1 − s) q², 0 when k n² ≤ s. Inline, like the two below: every row of a trend takes them.
// f = √((k n² − s) / (k − s)) (affinity laws on the machine curve k n² − (k − 1) q², system curve s + (1 − s) q²)
inline double flowFractionAtSpeed(double speedFraction, double staticHeadShare)
{
    const double k = ShutOffHeadShare, s = staticHeadShare, n = speedFraction;
    const double lift = k * n * n - s;
    return lift > 0 ? std::sqrt(lift / (k - s)) : 0.0;
}

// The step an interval of flow fraction f falls in: TrendOffStep below 0.05, else the entry of
// 10 × floor(10 f + 0.5 + 1e-9) % (half up), 100 % for anything above it.
inline int trendStepOf(double flowFraction)
{
    if (!(flowFraction >= TrendRunningFlow))
        return TrendOffStep;
    if (flowFraction > TrendAboveRangeFlow)
        return 0;
    // The argument lies between 1 and 11 here, where the conversion's truncation is the floor.
    const int tenths = static_cast<int>(10 * flowFraction + 0.5 + 1e-9);
    const int clamped = tenths > TrendStepCount ? TrendStepCount : tenths;
    return TrendStepCount - clamped;
}

// Whether f lies above the measured range the duty cycle can hold (counted, binned at 100 %).
inline bool trendAboveRange(double flowFraction) { return flowFraction > TrendAboveRangeFlow; }

// Whole percents per step that sum to exactly 100: the floors of hours / running × 100, the rest
// handed out by the largest remainder, ties to the higher flow step. Nothing without running hours.
std::optional<std::array<int, TrendStepCount>> largestRemainderDuty(const TrendStepHours &hours);

// Running hours of a year: measured running hours × 8760 / measured span (0 without a span).
double annualRunningHours(double runningHours, double spanHours);

// Hours per day, days per week and weeks per year as the project keeps them.
struct RunningSchedule
{
    int hoursPerDay = 24;
    int daysPerWeek = 7;
    int weeksPerYear = 52;
    // The estimate's annual hours: the product, with 24 × 7 × 52 counted as 8760.
    int annualHours() const;
};

// The schedule whose annual hours lie nearest `annualHours`; of equals the one with the most weeks,
// then the most days.
RunningSchedule nearestRunningSchedule(double annualHours);
