#pragma once

#include "engine/engineeringinputs.h"
#include "engine/engineeringmodel.h"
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

// The inputs the tornado moves, in the order they are named.
enum class TornadoInput { Price, Hours, MotorLoad, StaticHead, DriveCost, DiscountRate, Escalation };
inline constexpr int TornadoInputCount = 7;

struct TornadoBar
{
    TornadoInput input = TornadoInput::Price;
    QString name;
    double lowNpv = 0;  // the input at 80 %
    double highNpv = 0; // the input at 120 %
    double effect() const;
};

struct Tornado
{
    EngineeringMethod against = EngineeringMethod::NoControl;
    double baseNpv = 0;
    std::vector<TornadoBar> bars; // largest effect first
};

// The method the tornado compares with: the alternative with the lowest total cost, so that the
// drive's case is judged against the best the customer could do without it.
EngineeringMethod tornadoAlternative(const EngineeringResults &results);

// NPV of the drive against `against` with each input moved to 80 % and 120 % of its value (kept in
// its allowed range), sorted by the spread between the two.
Tornado npvTornado(const EngineeringInputs &inputs, EngineeringMethod against);

// The tornado as horizontal bars of the change of NPV, the largest effect at the top.
ChartModel tornadoChart(const Tornado &tornado, const QString &againstTitle);
