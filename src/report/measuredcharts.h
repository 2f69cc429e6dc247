#pragma once

#include "data/trendsummary.h"
#include "report/chartmodel.h"

// The trend's value against time, from the project's summary: the highest and the lowest value of
// each span as two lines, broken where the trend has no rows; days (hours for a short trend) from
// its first row on the horizontal axis.
ChartModel measuredValueChart(const TrendSummary &summary);

// The trend's hours at each flow step as bars, 100 % … 10 % and then "off" (not running), each
// step's duty (% of the running hours) under its name, the hours of "off" under it.
ChartModel measuredDutyChart(const TrendSummary &summary);
