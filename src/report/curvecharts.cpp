#include "report/curvecharts.h"

#include "engine/machinecurve.h"
#include "engine/operatingpoint.h"
#include "report/engineeringcharts.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr double SecondsPerHour = 3600;
constexpr int CurveSamples = 48;

std::optional<MachineCurve> sheetCurve(const EngineeringInputs &in)
{
    if (!in.datasheet)
        return std::nullopt;
    return MachineCurve::make(in.datasheet->points, in.datasheet->pointKind, in.datasheet->weight, nullptr);
}

// Flow in m³/s and head as the model keeps them, to the chart's units.
struct ChartUnits
{
    CurveUnit flow;
    CurveUnit head;

    ChartUnits(ApplicationKind kind, UnitSystem units)
        : flow(curveUnit(CurveQuantity::Flow, kind, units)), head(curveUnit(CurveQuantity::Head, kind, units))
    {}
    double flowAt(double flowM3s) const { return flowM3s * SecondsPerHour / flow.filePerShown; }
    QPointF at(double flowM3s, double headValue) const { return {flowAt(flowM3s), headValue / head.filePerShown}; }
};

ChartModel curveChart(const QString &title, const QString &valueTitle, const ChartUnits &units)
{
    ChartModel c;
    c.kind = SeriesKind::Point;
    c.view.on = false;
    c.tightValueAxis = true;
    for (ChartSeries &s : c.series)
        s.visible = false;
    c.title = title;
    c.flowAxisTitle = QStringLiteral("Flow, ") + units.flow.name;
    c.valueAxisTitle = valueTitle;
    return c;
}

ChartSeries line(const QString &title, const QColor &color, bool listed = true)
{
    ChartSeries s;
    s.title = title;
    s.color = color;
    s.listedInLegend = listed;
    return s;
}

// m machines at speed n along their curve: (m n Q, n² H₁(Q)) for Q over the points' flows.
ChartSeries machinesAtSpeed(const MachineCurve &curve, int machines, double speed, const ChartUnits &units, ChartSeries s)
{
    for (int k = 0; k <= CurveSamples; ++k) {
        const double q = curve.firstFlow() + (curve.lastFlow() - curve.firstFlow()) * k / CurveSamples;
        s.points << units.at(machines * speed * q, speed * speed * curve.head(q));
    }
    return s;
}

// Curves at speeds closer than this to one drawn already would only thicken a band.
constexpr double LeastSpeedApart = 0.05;

// The speeds and machine counts the drive runs at over the steps with duty, fastest first, each at
// least LeastSpeedApart below the one drawn before it with as many machines (the rated curve for all).
std::vector<std::pair<double, int>> runningSpeeds(const EngineeringMethodResult &drive, int allMachines)
{
    std::vector<std::pair<double, int>> runs;
    for (const EngineeringStep &st : drive.steps)
        if (st.evaluated && st.hours > 0 && st.speedFraction < 1)
            runs.emplace_back(st.speedFraction, st.unitsRunning);
    std::sort(runs.begin(), runs.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    std::vector<std::pair<double, int>> drawn;
    for (const auto &[speed, machines] : runs) {
        double above = machines == allMachines ? 1.0 : 2.0;
        for (const auto &[drawnSpeed, drawnMachines] : drawn)
            if (drawnMachines == machines)
                above = drawnSpeed;
        if (above - speed >= LeastSpeedApart)
            drawn.emplace_back(speed, machines);
    }
    return drawn;
}

const EngineeringMethodResult *throttledMethod(const EngineeringResults &results)
{
    for (EngineeringMethod m : {EngineeringMethod::Valve, EngineeringMethod::Damper})
        if (const EngineeringMethodResult *r = results.method(m))
            return r;
    return nullptr;
}

QString headTitle(const EngineeringInputs &in, const ChartUnits &units)
{
    return (in.kind == ApplicationKind::Pump ? QStringLiteral("Head, ") : QStringLiteral("Pressure, ")) + units.head.name;
}

} // namespace

ChartModel headFlowChart(const EngineeringInputs &in, const EngineeringResults &results, UnitSystem unitSystem)
{
    const ChartUnits units(in.kind, unitSystem);
    ChartModel c = curveChart(in.kind == ApplicationKind::Pump ? QStringLiteral("Head against Flow")
                                                               : QStringLiteral("Pressure against Flow"),
                              headTitle(in, units), units);
    const std::optional<MachineCurve> curve = sheetCurve(in);
    if (!curve)
        return c;
    const DatasheetInputs &sheet = *in.datasheet;
    c.lines << machinesAtSpeed(*curve, sheet.units, 1, units,
                               line(sheet.units > 1 ? QStringLiteral("%1 machines at rated speed").arg(sheet.units)
                                                    : QStringLiteral("Rated speed"),
                                    Qt::black));
    const EngineeringMethodResult *drive = results.method(EngineeringMethod::Drive);
    bool first = true;
    if (drive)
        for (const auto &[speed, machines] : runningSpeeds(*drive, sheet.units)) {
            // Light and thin beneath the operating points, each named by its speed at its end.
            ChartSeries atSpeed = line(QStringLiteral("At a step's speed"), QColor(185, 185, 185), first);
            atSpeed.penShare = 0.5;
            atSpeed.endLabel = QStringLiteral("%1 %").arg(speed * 100, 0, 'f', 0);
            if (machines != sheet.units)
                atSpeed.endLabel += QStringLiteral(", %1 on").arg(machines);
            c.lines << machinesAtSpeed(*curve, machines, speed, units, atSpeed);
            first = false;
        }
    const double top = std::max(sheet.designFlow * 1.1, curve->lastFlow() * sheet.units);
    ChartSeries control = line(sheet.control == CurveControl::System ? QStringLiteral("System curve")
                                                                     : QStringLiteral("Control curve"),
                               QColor(0, 0, 230));
    ChartSeries system = line(QStringLiteral("System curve"), QColor(0, 150, 150));
    for (int k = 0; k <= CurveSamples; ++k) {
        const double q = top * k / CurveSamples;
        control.points << units.at(q, controlHead(sheet, q));
        system.points << units.at(q, systemHead(sheet, q));
    }
    c.lines << control;
    if (sheet.control != CurveControl::System)
        c.lines << system;

    ChartSeries &drivePoints = c.series[0];
    drivePoints.visible = true;
    drivePoints.title = in.title(EngineeringMethod::Drive);
    drivePoints.color = engineeringMethodColor(EngineeringMethod::Drive);
    if (drive)
        for (const EngineeringStep &st : drive->steps)
            if (st.evaluated)
                drivePoints.points << units.at(st.flowPerUnitM3s * st.unitsRunning, st.head);
    if (const EngineeringMethodResult *throttled = throttledMethod(results)) {
        ChartSeries &points = c.series[1];
        points.visible = true;
        points.title = in.title(throttled->method);
        points.color = engineeringMethodColor(throttled->method);
        for (const EngineeringStep &st : throttled->steps)
            if (st.evaluated)
                points.points << units.at(st.flowPerUnitM3s * st.unitsRunning, st.head);
    }
    c.xRange = {0.0, units.flowAt(top)};
    c.yRange.min = 0.0;
    return c;
}

ChartModel efficiencyFlowChart(const EngineeringInputs &in, const EngineeringResults &results, UnitSystem unitSystem)
{
    const ChartUnits units(in.kind, unitSystem);
    ChartModel c = curveChart(QStringLiteral("Efficiency against Flow"), QStringLiteral("Efficiency, %"), units);
    const std::optional<MachineCurve> curve = sheetCurve(in);
    if (!curve)
        return c;
    const DatasheetInputs &sheet = *in.datasheet;
    ChartSeries rated = line(QStringLiteral("Rated speed"), Qt::black);
    for (int k = 0; k <= CurveSamples; ++k) {
        const double q = curve->firstFlow() + (curve->lastFlow() - curve->firstFlow()) * k / CurveSamples;
        rated.points << QPointF(units.flowAt(sheet.units * q), curve->efficiency(q) * 100);
    }
    c.lines << rated;
    int slot = 0;
    for (EngineeringMethod m : {EngineeringMethod::Drive, EngineeringMethod::Valve, EngineeringMethod::Damper}) {
        const EngineeringMethodResult *r = results.method(m);
        if (!r)
            continue;
        ChartSeries &points = c.series[static_cast<size_t>(slot++)];
        points.visible = true;
        points.title = in.title(m);
        points.color = engineeringMethodColor(m);
        for (const EngineeringStep &st : r->steps)
            if (st.evaluated)
                points.points << QPointF(units.flowAt(st.flowPerUnitM3s * st.unitsRunning), st.efficiency * 100);
    }
    c.xRange = {0.0, units.flowAt(std::max(sheet.designFlow * 1.1, curve->lastFlow() * sheet.units))};
    c.yRange = {0.0, 100.0};
    return c;
}
