#pragma once

#include <cstdint>

#include "data/trendsummary.h"

// A year of a pump's speed as a project keeps its trend: its power measured, a fit, a calibration
// against the project's model, savings with their uncertainty, gaps and bad rows, and a profile
// broken by a span without rows.
inline TrendSummary pumpYearTrend()
{
    TrendSummary s;
    s.fileName = QStringLiteral("pump-2024.csv");
    s.firstMs = 1704067200000; // 2024-01-01 00:00
    s.endMs = s.firstMs + std::int64_t{366} * 24 * 3600 * 1000;
    s.rows = 527040;
    s.spanHours = 8784;
    s.runningHours = 6000;
    s.annualRunningHours = 5983.6;
    s.gapCount = 2;
    s.gapHours = 36.5;
    s.badRows = 17;
    s.hours = {1200, 0, 1800, 0, 1500, 0, 1500, 0, 0, 0, 2784};
    s.duty = {20, 0, 30, 0, 25, 0, 25, 0, 0, 0};
    s.fit = TrendSummary::Fit{1.2, 28.5, 0.97, 0.061, 0, 0.62, 360000, 84444.4};
    s.calibration = TrendSummary::Calibration{360000, 0.031, 0.122, 1.0312};
    s.savings = TrendSummary::Savings{
        QStringLiteral("valve"), 180000, 95000, 85000, 0.4722, 0.9, 1.645, 359016, 0.0123};
    for (int j = 0; j < TrendProfileSpans; ++j)
        s.profile.push_back(j == 100 ? TrendSummary::Span{} : TrendSummary::Span{40.0 + j % 7, 60.0 + (j % 11) * 3});
    return s;
}
