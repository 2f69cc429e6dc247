#pragma once

#include "engine/engineeringinputs.h"
#include "engine/engineeringmodel.h"
#include "data/curveunits.h"
#include "report/chartmodel.h"

// The charts of a data-sheet curve, as engineers read them. Flow of all machines together in m³/h
// (gpm or cfm in US units), head in m or ft (pumps) or pressure in Pa or in. w.g. (fans). Empty
// models when the inputs hold no usable sheet.

// Head against flow: the machines' curve at rated speed, a light curve labelled by speed for each
// speed the drive runs at a step with duty, the control curve (and the system curve where it
// differs), and the operating points of the drive and of the throttled method.
ChartModel headFlowChart(const EngineeringInputs &inputs, const EngineeringResults &results,
                         UnitSystem units = UnitSystem::Si);

// Efficiency against flow at rated speed, with the efficiency of each operating point.
ChartModel efficiencyFlowChart(const EngineeringInputs &inputs, const EngineeringResults &results,
                               UnitSystem units = UnitSystem::Si);
