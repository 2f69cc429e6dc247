#pragma once

#include "engine/engineeringinputs.h"
#include "engine/machinecurve.h"

#include <QString>

#include <memory>
#include <optional>
#include <unordered_map>

// A flow fraction a measured speed gives, and whether the machine's curve holds it.
struct TrendFlowAtSpeed
{
    double flowFraction = 0;
    bool onCurve = true; // false: beyond the maker's curve, the flow taken at its nearest end
};

// The project's machine as a trend meets it, on the generic curve or the maker's: speed into flow
// and flow into speed along its control, and the drive's grid power at a flow, all from the
// engineering model's own drive. Answers are kept for values seen before (a trend repeats its
// readings), so one machine serves one reading at a time.
class TrendMachine
{
public:
    // The machine of `inputs`; nothing, and `problem` set, when their data sheet makes no curve.
    static std::shared_ptr<const TrendMachine> make(const EngineeringInputs &inputs, QString *problem);

    const EngineeringInputs &inputs() const { return m_inputs; }
    // The maker's curve the machine runs on; none on the generic curve.
    const MachineCurve *curve() const { return m_curve ? &*m_curve : nullptr; }

    TrendFlowAtSpeed flowAtSpeed(double speedFraction) const;
    // The drive's speed at a flow fraction; nothing where the maker's curve has no point for it.
    std::optional<double> speedAtFlow(double flowFraction) const;
    // The drive's mean grid power at a flow fraction (kW, a cycling drive's over its off time too);
    // nothing where the maker's curve has no point for it.
    std::optional<double> gridKwAtFlow(double flowFraction) const;

private:
    explicit TrendMachine(const EngineeringInputs &inputs) : m_inputs(inputs) {}
    TrendFlowAtSpeed flowOnDatasheet(double speedFraction) const;

    EngineeringInputs m_inputs;
    std::optional<MachineCurve> m_curve;
    mutable std::unordered_map<double, TrendFlowAtSpeed> m_flows;
    mutable std::unordered_map<double, std::optional<double>> m_speeds, m_gridKw;
};
