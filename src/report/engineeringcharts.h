#pragma once

#include "engine/engineeringinputs.h"
#include "engine/engineeringmodel.h"
#include "engine/engineeringtornado.h"
#include "engine/savingsrange.h"
#include "report/chartmodel.h"

#include <QString>

#include <vector>

// The charts of the engineering analysis, as chart models for the project's chart renderer.

// Colour of a method's curve, the same in every engineering chart.
QColor engineeringMethodColor(EngineeringMethod method);

// Grid power of every method against flow, in % of the motor's rated input (P_r / η_r), with the
// duty cycle (% of the time at each step) as bars behind on the same 0 … 100 scale.
ChartModel powerFlowChart(const EngineeringInputs &inputs, const EngineeringResults &results);

// Cumulative discounted cash flow of the drive against each method, years 0 … N: −I at year 0,
// crossing zero at the discounted payback.
ChartModel cashFlowChart(const EngineeringInputs &inputs, const EngineeringResults &results);

// The tornado as horizontal bars of the change of NPV, the largest effect at the top.
ChartModel tornadoChart(const Tornado &tornado, const QString &againstTitle);

// The drive's NPV against one method over the draws of the savings range: a histogram in % of the
// draws, with P10, P50 and P90 as lines.
ChartModel npvRangeChart(const SavingsRangeVersus &range, const QString &againstTitle);

// Each method's monthly bill (energy, demand and fixed charges), January to December.
ChartModel monthlyBillChart(const EngineeringInputs &inputs, const EngineeringResults &results);
