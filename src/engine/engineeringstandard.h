#pragma once

#include "engine/engineeringinputs.h"
#include "engine/estimation.h"

#include <optional>

// The standard estimate's annual energy cost of a method for a fan or a pump `kind`, the figure the
// engineering analysis is set beside.
double StandardAnnualCost(EngineeringMethod method, ApplicationKind kind, const EstimationResults &results);

// How far the engineering figure lies from the standard one, in % of the standard: negative when
// the standard estimate overstated the cost. None when the standard figure is 0.
std::optional<double> DifferencePercent(double engineering, double standard);
