#pragma once

#include "engine/engineeringinputs.h"
#include "engine/engineeringmodel.h"

#include <QString>

#include <vector>

// How far the drive's NPV moves when one input moves: the figures of the tornado chart.

// The inputs the tornado moves, in the order they are named.
enum class TornadoInput { Price, Hours, MotorLoad, StaticHead, DriveCost, DiscountRate, Escalation };
inline constexpr int TornadoInputCount = 7;

struct TornadoBar
{
    TornadoInput input = TornadoInput::Price;
    QString name;       // the input's label; "(at its limit)" after it when a side cannot move
    double lowNpv = 0;  // the input one step down (the base NPV when it is at its limit)
    double highNpv = 0; // the input one step up
    bool lowAtLimit = false;
    bool highAtLimit = false;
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

// NPV of the drive against `against` with each input moved one step down and up: 20 % of its value,
// or 20 % of its range's width where the value is 0, each side clamped to the range; sorted by the
// spread between the two.
Tornado npvTornado(const EngineeringInputs &inputs, EngineeringMethod against);
