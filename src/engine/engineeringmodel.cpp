#include "engineeringmodel.h"

#include "declareddrivelosses.h"
#include "drivelosses.h"
#include "lifecycleeconomics.h"
#include "machinecurve.h"
#include "motorlosses.h"
#include "operatingpoint.h"
#include "systemcurve.h"
#include "tariffbill.h"

#include <algorithm>

namespace {

constexpr double KgPerTonne = 1000;

double flowFractionOf(int step) { return (FlowStepCount - step) / 10.0; }

// The factor table of a method that changes the machine's own characteristic (an empirical curve
// made without static head); none for the methods on the machine's curve and for no control.
std::optional<EfficiencyTable> factorTableOf(EngineeringMethod method)
{
    switch (method) {
    case EngineeringMethod::InletVane: return EfficiencyTable::InletVane;
    case EngineeringMethod::Custom1: return EfficiencyTable::Custom1;
    case EngineeringMethod::Custom2: return EfficiencyTable::Custom2;
    case EngineeringMethod::Damper:
    case EngineeringMethod::Valve:
    case EngineeringMethod::NoControl:
    case EngineeringMethod::Drive: return std::nullopt;
    }
    return std::nullopt;
}

// A valve or an outlet damper throttles the machine at full speed along its curve.
bool throttlesOnTheCurve(EngineeringMethod method)
{
    return method == EngineeringMethod::Valve || method == EngineeringMethod::Damper;
}

// The machines' shaft power at rated speed and design flow on the data sheet: what no control and
// the methods with a factor table draw at full flow.
double datasheetFullFlowKw(const MachineCurve &curve, const DatasheetInputs &sheet)
{
    return sheet.units * curve.shaftKw(sheet.designFlow / sheet.units);
}

// Where the machines run on the data sheet at this step: set on the step, or the step marked as not
// run (no duty) or refused (no point on the curve). Whether it was run.
bool runOnDatasheet(EngineeringStep &st, bool drive, const MachineCurve &curve, const DatasheetInputs &sheet,
                    double flowFraction)
{
    const double flow = flowFraction * sheet.designFlow;
    const OperatingPoint p = drive ? driveOperatingPoint(curve, sheet, flow)
                                   : throttledOperatingPoint(curve, sheet, flow);
    st.unitsRunning = p.unitsRunning;
    st.flowPerUnitM3s = p.flowPerUnit;
    st.outsideCurve = p.status == PointStatus::OutsideCurve;
    st.beyondMachine = p.status == PointStatus::BeyondMachine;
    st.belowMinimumSpeed = p.belowMinimumSpeed;
    if (p.refused()) {
        st.evaluated = false;
        return false;
    }
    st.speedFraction = p.speed;
    st.shaftKw = p.shaftKw;
    st.runShare = p.runShare;
    st.head = p.head;
    st.efficiency = p.efficiency;
    st.outsidePreferredRegion = p.outsidePreferredRegion;
    return true;
}

// Motor input and grid power from the step's shaft power and speed; the drive adds its own losses.
void setGridPower(EngineeringStep &st, const EngineeringInputs &in, bool drive)
{
    const double ratedKw = ratedShaftKw(in.motorHp);
    st.inputKw = in.motorPartLoad
                     ? motorInputKwPartLoad(st.shaftKw, ratedKw, in.motorEfficiency, st.speedFraction, in.fixedLossShare)
                     : motorInputKwConstant(st.shaftKw, in.motorEfficiency);
    if (!drive) {
        st.gridKw = st.inputKw;
        return;
    }
    if (in.driveDeclared) {
        // E = M + P_loss: the declared points are the drive's part-load losses.
        st.gridKw = st.inputKw
                    + declaredDriveLossKw(in.declaredLosses, in.driveKva, st.speedFraction,
                                          ratedKw > 0 ? st.shaftKw / ratedKw : 0);
    } else if (!in.drivePartLoad) {
        st.gridKw = st.inputKw / in.driveEfficiency;
    } else {
        // x_d = M / (P_r / η_r): the drive is sized to the motor.
        const double driveLoad = std::min(st.inputKw / (ratedKw / in.motorEfficiency), 1.0);
        const double efficiency = drivePartLoadEfficiency(in.driveEfficiency, in.motorHp, driveLoad);
        st.gridKw = st.inputKw > 0 && efficiency > 0 ? st.inputKw / efficiency : 0;
    }
    st.driveLossKw = st.gridKw - st.inputKw;
}

} // namespace

const EngineeringMethodResult *EngineeringResults::method(EngineeringMethod m) const
{
    const auto found = std::find_if(methods.begin(), methods.end(),
                                    [m](const EngineeringMethodResult &r) { return r.method == m; });
    return found == methods.end() ? nullptr : &*found;
}

EngineeringStep DriveAtFlow(const EngineeringInputs &in, double flowFraction, const MachineCurve *curve)
{
    EngineeringStep st;
    const double q = flowFraction;
    if (curve && in.datasheet) {
        if (!runOnDatasheet(st, true, *curve, *in.datasheet, q))
            return st;
    } else {
        st.speedFraction = driveSpeedFraction(q, in.staticHeadShare);
        st.outsidePreferredRegion = outsidePreferredRegion(bestEfficiencyFlowRatio(q, st.speedFraction));
        st.shaftKw = driveShaftKw(ratedShaftKw(in.motorHp), in.loadShare, q, in.staticHeadShare);
    }
    setGridPower(st, in, true);
    return st;
}

std::array<EngineeringStep, FlowStepCount> EngineeringSteps(EngineeringMethod method, const EngineeringInputs &in,
                                                            const MachineCurve *curve)
{
    const double ratedKw = ratedShaftKw(in.motorHp);
    const bool drive = method == EngineeringMethod::Drive;
    const std::optional<EfficiencyTable> table = factorTableOf(method);
    const DatasheetInputs *sheet = curve && in.datasheet ? &*in.datasheet : nullptr;
    const bool onSheet = sheet && (drive || throttlesOnTheCurve(method));
    const double fullFlowKw = sheet ? datasheetFullFlowKw(*curve, *sheet) : 0;
    const std::optional<int> peakStep = EngineeringPeakStep(in);
    std::array<EngineeringStep, FlowStepCount> steps{};
    for (int i = 0; i < FlowStepCount; ++i) {
        EngineeringStep &st = steps[i];
        const double q = flowFractionOf(i);
        // No figures where the curve is not run: no duty (unless it sets the billing peak).
        const bool skipped = onSheet && !(in.dutyPercent[i] > 0) && peakStep != i;
        if (skipped)
            st.evaluated = false;
        else if (drive)
            st = DriveAtFlow(in, q, curve);
        st.flowPercent = (FlowStepCount - i) * 10;
        // h_i = H d_i / 100
        st.hours = in.hoursPerYear * in.dutyPercent[i] / 100;
        if (skipped || drive)
            continue;
        if (onSheet) {
            if (!runOnDatasheet(st, false, *curve, *sheet, q))
                continue;
        } else if (sheet && table) {
            st.shaftKw = throttledShaftKw(fullFlowKw, 1, q, in.factors(*table)[i]);
        } else if (sheet) {
            st.shaftKw = noControlShaftKw(fullFlowKw, 1);
        } else if (throttlesOnTheCurve(method)) {
            st.outsidePreferredRegion = outsidePreferredRegion(bestEfficiencyFlowRatio(q, 1));
            st.shaftKw = fullSpeedShaftKw(ratedKw, in.loadShare, q);
        } else if (table) {
            st.shaftKw = throttledShaftKw(ratedKw, in.loadShare, q, in.factors(*table)[i]);
        } else {
            st.shaftKw = noControlShaftKw(ratedKw, in.loadShare);
        }
        setGridPower(st, in, false);
    }
    return steps;
}

std::optional<int> EngineeringPeakStep(const EngineeringInputs &in)
{
    if (in.peakFlowStep)
        return in.peakFlowStep;
    for (int i = 0; i < FlowStepCount; ++i)
        if (in.dutyPercent[i] > 0)
            return i;
    return std::nullopt;
}

EngineeringMethodResult EngineeringMethodTotals(EngineeringMethod method, const EngineeringInputs &in,
                                                std::optional<int> peakStep, const MachineCurve *curve)
{
    EngineeringMethodResult r;
    r.method = method;
    r.steps = EngineeringSteps(method, in, curve);
    r.comparisonDoubtful = factorTableOf(method) && in.staticHeadShare > TableStaticShareLimit;
    // kWh = Σ E_i h_i r_i, r_i the share of the step's hours the machine runs (1 but when cycling)
    for (const EngineeringStep &st : r.steps)
        r.kwh += st.gridKw * st.hours * st.runShare;
    r.peakKw = peakStep ? r.steps[*peakStep].gridKw : 0;
    BillInputs billed;
    billed.kwh = r.kwh;
    billed.peakKw = r.peakKw;
    billed.costPerKwh = in.costPerKwh;
    billed.demandChargePerKwMonth = in.demandChargePerKwMonth;
    billed.runs = in.hoursPerYear > 0;
    // A flat tariff bills without the year's schedule: not worked out for the many analyses of a
    // sensitivity or a savings range.
    const MethodBill bill = billOf(in.tariff, in.tariff.periods ? tariffYear(in.tariff) : TariffYear{}, billed);
    r.energyCost = bill.energyCost;
    r.demandCost = bill.demandCost;
    r.fixedCost = bill.fixedCost;
    r.billCost = bill.total();
    r.bills = bill.months;
    r.co2Tonnes = r.kwh * in.co2KgPerKwh / KgPerTonne;
    r.carbonCost = r.co2Tonnes * in.carbonPricePerTonne;
    // Total cost = bill + carbon cost.
    r.totalCost = r.billCost + r.carbonCost;
    return r;
}

namespace {

// The data sheet's curve with its best point and the design load, or nothing and the reason in
// `results`.
std::optional<MachineCurve> datasheetCurve(const EngineeringInputs &in, EngineeringResults &results)
{
    const DatasheetInputs &sheet = *in.datasheet;
    QString problem;
    std::optional<MachineCurve> curve = MachineCurve::make(sheet.points, sheet.pointKind, sheet.weight, &problem);
    if (curve)
        problem = datasheetInputsProblem(*curve, sheet);
    if (!problem.isEmpty()) {
        results.refusals << problem;
        return std::nullopt;
    }
    CurveSummary summary;
    summary.bepFlowM3s = curve->bepFlow();
    summary.bepEfficiency = curve->bepEfficiency();
    const OperatingPoint design = driveOperatingPoint(*curve, sheet, sheet.designFlow);
    const double ratedKw = ratedShaftKw(in.motorHp);
    // Design load = S(Q_d) / P_r: how much of the motor the design point takes.
    summary.designLoad = ratedKw > 0 && !design.refused() ? design.shaftKw / ratedKw : 0;
    results.curve = summary;
    return curve;
}

} // namespace

EngineeringResults AnalyzeEngineering(const EngineeringInputs &in)
{
    EngineeringResults results;
    // I = drive cost − incentive × HP: the incentive counted once, as a rebate.
    results.investment = in.driveCost - in.incentivePerHp * in.motorHp;
    results.peakStep = EngineeringPeakStep(in);
    if (const QString problem = tariffProblem(in.tariff); !problem.isEmpty()) {
        results.refusals << problem;
        return results;
    }
    std::optional<MachineCurve> curve;
    if (in.datasheet) {
        curve = datasheetCurve(in, results);
        if (!curve)
            return results;
    }
    for (EngineeringMethod m : EngineeringMethodsOf(in))
        results.methods.push_back(EngineeringMethodTotals(m, in, results.peakStep, curve ? &*curve : nullptr));
    // Never figures on invented numbers: a step off the curve refuses the comparison.
    for (const EngineeringMethodResult &m : results.methods)
        for (const EngineeringStep &st : m.steps)
            if (st.refused())
                results.refusals << QStringLiteral("%1 at %2 % flow: %3.")
                                        .arg(in.title(m.method))
                                        .arg(st.flowPercent)
                                        .arg(pointStatusText(st.outsideCurve ? PointStatus::OutsideCurve
                                                                             : PointStatus::BeyondMachine));
    if (results.refused())
        return results;
    const EngineeringMethodResult &drive = *results.method(EngineeringMethod::Drive);
    for (const EngineeringMethodResult &m : results.methods) {
        if (m.method == EngineeringMethod::Drive)
            continue;
        EngineeringComparison c;
        c.method = m.method;
        c.annualSavings = m.totalCost - drive.totalCost - in.maintenancePerYear;
        c.energySavings = m.energyCost - drive.energyCost;
        c.demandSavings = m.demandCost - drive.demandCost;
        c.kwhSaved = m.kwh - drive.kwh;
        c.co2TonnesSaved = m.co2Tonnes - drive.co2Tonnes;
        const std::vector<double> flows = yearCashFlows(c.annualSavings, c.energySavings + c.demandSavings,
                                                        in.escalationRate, in.years);
        c.netPresentValue = netPresentValue(results.investment, flows, in.discountRate);
        const double investment = results.investment;
        c.simplePaybackYears = EngineeringFigure::of(simplePaybackYears(investment, c.annualSavings));
        c.discountedPaybackYears = EngineeringFigure::of(discountedPaybackYears(investment, flows, in.discountRate));
        c.internalRateOfReturn = internalRateOfReturnFigure(investment, flows);
        c.modifiedInternalRateOfReturn = EngineeringFigure::of(
            modifiedInternalRateOfReturn(investment, flows, in.discountRate));
        // Ratios on the investment: none without one.
        const auto onInvestment = [investment](const std::optional<double> &v) {
            return investment > 0 ? EngineeringFigure::of(v) : EngineeringFigure::without(FigureStatus::NoInvestment);
        };
        c.savingsToInvestmentRatio = onInvestment(savingsToInvestmentRatio(c.netPresentValue, investment));
        c.returnOnInvestment = onInvestment(returnOnInvestment(investment, flows));
        c.co2CostPerTonne = EngineeringFigure::of(co2CostPerTonne(c.netPresentValue, in.years, c.co2TonnesSaved));
        results.versus.push_back(c);
    }
    return results;
}
