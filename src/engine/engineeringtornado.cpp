#include "engine/engineeringtornado.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/lifecycleeconomics.h"
#include "engine/tariff.h"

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

// The yearly savings of the drive against `against` that its NPV rests on: all of them, and the
// part that escalates (energy and demand); none where the analysis refuses the comparison.
struct YearlySavings
{
    double annual = 0;
    double escalating = 0;
};

// Only the drive and the one alternative are worked out, each as the whole analysis works it out,
// so every figure is the same to the last digit. On a data sheet a step of any method may refuse
// the comparison, so there the whole analysis decides.
std::optional<YearlySavings> savingsAgainst(const EngineeringInputs &in, EngineeringMethod against)
{
    if (in.datasheet) {
        const EngineeringResults r = AnalyzeEngineering(in);
        for (const EngineeringComparison &c : r.versus)
            if (c.method == against)
                return YearlySavings{c.annualSavings, c.energySavings + c.demandSavings};
        return std::nullopt;
    }
    const std::vector<EngineeringMethod> methods = EngineeringMethodsOf(in);
    if (against == EngineeringMethod::Drive || std::find(methods.begin(), methods.end(), against) == methods.end()
        || !tariffProblem(in.tariff).isEmpty())
        return std::nullopt;
    const std::optional<int> peakStep = EngineeringPeakStep(in);
    const EngineeringMethodResult drive = EngineeringMethodTotals(EngineeringMethod::Drive, in, peakStep, nullptr);
    const EngineeringMethodResult other = EngineeringMethodTotals(against, in, peakStep, nullptr);
    const double energySavings = other.energyCost - drive.energyCost;
    const double demandSavings = other.demandCost - drive.demandCost;
    return YearlySavings{other.totalCost - drive.totalCost - in.maintenancePerYear, energySavings + demandSavings};
}

// The NPV of the comparison as the analysis gives it; 0 where it refuses the comparison.
double npvOf(const EngineeringInputs &in, const std::optional<YearlySavings> &savings)
{
    if (!savings)
        return 0;
    const double investment = in.driveCost - in.incentivePerHp * in.motorHp;
    return netPresentValue(investment, yearCashFlows(savings->annual, savings->escalating, in.escalationRate, in.years),
                           in.discountRate);
}

// Inputs that move only the money over the years, not a year's energy or bill.
bool movesOnlyTheYears(TornadoInput input)
{
    return input == TornadoInput::DriveCost || input == TornadoInput::DiscountRate || input == TornadoInput::Escalation;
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
    const std::optional<YearlySavings> baseSavings = savingsAgainst(in, against);
    t.baseNpv = npvOf(in, baseSavings);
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
        const auto npvAt = [&](double v) {
            value = v;
            if (movesOnlyTheYears(input))
                return npvOf(moved, baseSavings);
            MovePeriodPricesWithProjectPrice(moved, in);
            return npvOf(moved, savingsAgainst(moved, against));
        };
        bar.lowNpv = npvAt(low);
        bar.highNpv = npvAt(high);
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
