#include "engine/engineeringtornado.h"

#include <algorithm>
#include <utility>
#include <cmath>

namespace {

// The input's name; where the table of engineering inputs names it, as the window's field does.
QString tornadoInputName(TornadoInput input, ApplicationKind kind)
{
    switch (input) {
    case TornadoInput::Price: return QStringLiteral("Energy price");
    case TornadoInput::Hours: return QStringLiteral("Operating hours");
    case TornadoInput::MotorLoad: return engineeringKeyLabel(EngineeringKey::MotorLoad, kind);
    case TornadoInput::StaticHead: return engineeringKeyLabel(EngineeringKey::StaticHead, kind);
    case TornadoInput::DriveCost: return QStringLiteral("Drive cost");
    case TornadoInput::DiscountRate: return engineeringKeyLabel(EngineeringKey::DiscountRate, kind);
    case TornadoInput::Escalation: return engineeringKeyLabel(EngineeringKey::Escalation, kind);
    }
    return {};
}

// The range of an engineering input as a fraction of its percent range.
std::pair<double, double> shareRange(EngineeringKey key)
{
    const EngineeringKeyInfo &info = engineeringKeyInfo(key);
    return {info.minimum / 100, info.maximum / 100};
}

// The input's value in the model and the range it may take (price and drive cost as the project's
// parameters allow them: up to 100 cents per kWh and $1,000,000).
double &valueOf(EngineeringInputs &in, TornadoInput input, std::pair<double, double> &range)
{
    switch (input) {
    case TornadoInput::Price: range = {0, 1}; return in.costPerKwh;
    case TornadoInput::Hours: range = {0, 8760}; return in.hoursPerYear;
    case TornadoInput::MotorLoad: range = shareRange(EngineeringKey::MotorLoad); return in.loadShare;
    case TornadoInput::StaticHead: range = shareRange(EngineeringKey::StaticHead); return in.staticHeadShare;
    case TornadoInput::DriveCost: range = {0, 1e6}; return in.driveCost;
    case TornadoInput::DiscountRate: range = shareRange(EngineeringKey::DiscountRate); return in.discountRate;
    case TornadoInput::Escalation: range = shareRange(EngineeringKey::Escalation); return in.escalationRate;
    }
    range = {0, 0};
    return in.costPerKwh;
}

double npvAgainst(const EngineeringInputs &in, EngineeringMethod against)
{
    const EngineeringResults r = AnalyzeEngineering(in);
    for (const EngineeringComparison &c : r.versus)
        if (c.method == against)
            return c.netPresentValue;
    return 0;
}

} // namespace

double TornadoBar::effect() const { return std::abs(highNpv - lowNpv); }

EngineeringMethod tornadoAlternative(const EngineeringResults &results)
{
    const EngineeringMethodResult *best = nullptr;
    for (const EngineeringMethodResult &m : results.methods)
        if (m.method != EngineeringMethod::Drive && (!best || m.totalCost < best->totalCost))
            best = &m;
    return best ? best->method : EngineeringMethod::NoControl;
}

Tornado npvTornado(const EngineeringInputs &in, EngineeringMethod against)
{
    Tornado t;
    t.against = against;
    t.baseNpv = npvAgainst(in, against);
    for (int i = 0; i < TornadoInputCount; ++i) {
        const auto input = static_cast<TornadoInput>(i);
        TornadoBar bar;
        bar.input = input;
        EngineeringInputs moved = in;
        std::pair<double, double> range;
        double &value = valueOf(moved, input, range);
        const double base = value;
        // 20 % of the value; of the range's width where the value is 0, so that it still moves.
        const double step = base != 0 ? 0.2 * std::abs(base) : 0.2 * (range.second - range.first);
        const double low = std::clamp(base - step, range.first, range.second);
        const double high = std::clamp(base + step, range.first, range.second);
        value = low;
        MovePeriodPricesWithProjectPrice(moved, in);
        bar.lowNpv = npvAgainst(moved, against);
        value = high;
        MovePeriodPricesWithProjectPrice(moved, in);
        bar.highNpv = npvAgainst(moved, against);
        bar.lowAtLimit = low == base;
        bar.highAtLimit = high == base;
        bar.name = tornadoInputName(input, in.kind);
        if (bar.lowAtLimit || bar.highAtLimit)
            bar.name += QStringLiteral(" (at its limit)");
        t.bars.push_back(bar);
    }
    std::stable_sort(t.bars.begin(), t.bars.end(),
                     [](const TornadoBar &a, const TornadoBar &b) { return a.effect() > b.effect(); });
    return t;
}
