#include "trendmachine.h"

#include "engineeringmodel.h"
#include "operatingpoint.h"
#include "systemcurve.h"
#include "trendduty.h"

namespace {

// A reading is remembered until this many different ones were seen; then they start over.
constexpr std::size_t RememberedValues = 1 << 16;

template<typename Map, typename Compute>
auto remembered(Map &map, double key, Compute compute)
{
    if (const auto found = map.find(key); found != map.end())
        return found->second;
    if (map.size() >= RememberedValues)
        map.clear();
    return map.emplace(key, compute()).first->second;
}

} // namespace

std::shared_ptr<const TrendMachine> TrendMachine::make(const EngineeringInputs &inputs, QString *problem)
{
    std::shared_ptr<TrendMachine> machine(new TrendMachine(inputs));
    if (inputs.datasheet) {
        const DatasheetInputs &sheet = *inputs.datasheet;
        QString why;
        machine->m_curve = MachineCurve::make(sheet.points, sheet.pointKind, sheet.weight, &why);
        if (machine->m_curve)
            why = datasheetInputsProblem(*machine->m_curve, sheet);
        if (!why.isEmpty()) {
            if (problem)
                *problem = why;
            return nullptr;
        }
    }
    return machine;
}

TrendFlowAtSpeed TrendMachine::flowAtSpeed(double speedFraction) const
{
    if (!m_curve)
        return {flowFractionAtSpeed(speedFraction, m_inputs.staticHeadShare), true};
    return remembered(m_flows, speedFraction, [&] { return flowOnDatasheet(speedFraction); });
}

// Q where m machines at speed n meet the control curve, m the number the drive itself would run
// at Q; no flow when the machines at n cannot lift the control curve's head at zero flow.
TrendFlowAtSpeed TrendMachine::flowOnDatasheet(double n) const
{
    const MachineCurve &curve = *m_curve;
    const DatasheetInputs &sheet = *m_inputs.datasheet;
    if (!(n > 0))
        return {0, true};
    std::optional<double> first;
    for (int m = 1; m <= sheet.units; ++m) {
        const std::optional<double> q = flowOnControlCurve(curve, sheet, m, n);
        if (!q)
            continue;
        // A hair to the side where the machines give at least the head needed, so that the drive's
        // own point at this flow is found (the root is known to 1e-12 only).
        const double flow = *q * (1 - 1e-9);
        if (!first)
            first = flow;
        if (driveOperatingPoint(curve, sheet, flow).unitsRunning == m)
            return {flow / sheet.designFlow, true};
    }
    if (first)
        return {*first / sheet.designFlow, true};
    // n² H₁(Q₁) against H_ctl: below it at the curve's first flow the point lies left of the curve.
    const double headAtFirst = n * n * curve.head(curve.firstFlow());
    if (headAtFirst <= controlHead(sheet, 0))
        return {0, true};
    if (headAtFirst < controlHead(sheet, n * curve.firstFlow()))
        return {n * curve.firstFlow() / sheet.designFlow, false};
    return {sheet.units * n * curve.lastFlow() / sheet.designFlow, false};
}

std::optional<double> TrendMachine::speedAtFlow(double flowFraction) const
{
    if (!(flowFraction > 0))
        return 0.0;
    if (!m_curve)
        return driveSpeedFraction(flowFraction, m_inputs.staticHeadShare);
    return remembered(m_speeds, flowFraction, [&]() -> std::optional<double> {
        const OperatingPoint p = driveOperatingPoint(*m_curve, *m_inputs.datasheet,
                                                     flowFraction * m_inputs.datasheet->designFlow);
        return p.refused() ? std::nullopt : std::optional<double>(p.speed);
    });
}

std::optional<double> TrendMachine::gridKwAtFlow(double flowFraction) const
{
    const auto compute = [&]() -> std::optional<double> {
        const EngineeringStep st = DriveAtFlow(m_inputs, flowFraction, curve());
        return st.evaluated ? std::optional<double>(st.gridKw * st.runShare) : std::nullopt;
    };
    return m_curve ? remembered(m_gridKw, flowFraction, compute) : compute();
}
