#pragma once

#include "data/trendsummary.h"
#include "report/chartmodel.h"

// The trend's value against time, from the project's summary: the highest and the lowest value of
// each span as two lines, broken where the trend has no rows; days (hours for a short trend) from
// its first row on the horizontal axis.
ChartModel measuredValueChart(const TrendSummary &summary);
