#pragma once

#include "engine/engineeringfigure.h"
#include "engine/engineeringinputs.h"
#include "engine/tariffbill.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// One flow step of one method (entry 0 is 100 % flow).
struct EngineeringStep
{
    int flowPercent = 0;
    double hours = 0;                    // h_i
    double speedFraction = 1;            // n_i (1 for methods without a drive)
    double shaftKw = 0;                  // S_i
    double inputKw = 0;                  // M_i, motor input
    double gridKw = 0;                   // E_i, drawn from the grid
    double driveLossKw = 0;              // E_i − M_i for the drive, 0 for other methods
    bool outsidePreferredRegion = false; // x_i = q_i / n_i below 0.7 or above 1.2 of best-efficiency flow

    // On a data-sheet curve: whether the step was run (not without duty, not when refused), the
    // share of its hours the machines run, and where they run.
    bool evaluated = true;
    double runShare = 1;
    int unitsRunning = 1;
    double flowPerUnitM3s = 0;
    double head = 0;       // m (pumps) or Pa (fans)
    double efficiency = 0; // of one machine, fraction
    bool belowMinimumSpeed = false;
    bool outsideCurve = false;
    bool beyondMachine = false;

    bool refused() const { return outsideCurve || beyondMachine; }
};

struct EngineeringMethodResult
{
    EngineeringMethod method = EngineeringMethod::NoControl;
    std::array<EngineeringStep, FlowStepCount> steps{};
    double kwh = 0;
    double peakKw = 0;
    double energyCost = 0;
    double demandCost = 0;
    double fixedCost = 0;
    double billCost = 0; // energy + demand + fixed
    std::array<MonthlyBill, TariffMonths> bills{};
    double co2Tonnes = 0;
    double carbonCost = 0;
    double totalCost = 0;
    // An empirical table made without static head, used where the static share is high: its
    // comparison with the drive is doubtful.
    bool comparisonDoubtful = false;
};

// A method compared with the drive: what the drive saves and what its investment earns.
struct EngineeringComparison
{
    EngineeringMethod method = EngineeringMethod::NoControl;
    double annualSavings = 0; // A
    double energySavings = 0; // E
    double demandSavings = 0; // D
    double kwhSaved = 0;
    double co2TonnesSaved = 0;
    EngineeringFigure simplePaybackYears;
    EngineeringFigure discountedPaybackYears;
    double netPresentValue = 0;
    EngineeringFigure internalRateOfReturn;         // fraction per year
    EngineeringFigure modifiedInternalRateOfReturn; // fraction per year, reinvested at the discount rate
    EngineeringFigure savingsToInvestmentRatio;
    EngineeringFigure returnOnInvestment; // fraction over the period
    EngineeringFigure co2CostPerTonne;    // $/t CO2 avoided
};

// What a data-sheet analysis found of the curve itself.
struct CurveSummary
{
    double bepFlowM3s = 0;    // Q_BEP
    double bepEfficiency = 0; // fraction
    double designLoad = 0;    // the drive's shaft power at the design point over the motor's rating
    bool motorOverloaded() const { return designLoad > 1; }
};

struct EngineeringResults
{
    double investment = 0;                        // I
    std::optional<int> peakStep;                  // the step whose grid power sets the demand, none without one
    std::vector<EngineeringMethodResult> methods; // in EngineeringMethodsOf order
    std::vector<EngineeringComparison> versus;    // every method but the drive, same order
    std::optional<CurveSummary> curve;            // on a data-sheet curve
    // Why the analysis ran on no numbers it could trust (a data sheet it cannot use, a step outside
    // the curve or beyond the machine); with any, there are no comparisons.
    QStringList refusals;

    bool refused() const { return !refusals.isEmpty(); }

    const EngineeringMethodResult *method(EngineeringMethod m) const;
};

class MachineCurve;

// The flow steps of one method: speed, shaft, motor input and grid power, hours. With a data-sheet
// `curve`, the drive and the throttled methods run on it.
std::array<EngineeringStep, FlowStepCount> EngineeringSteps(EngineeringMethod method, const EngineeringInputs &inputs,
                                                            const MachineCurve *curve = nullptr);

// The drive at any flow fraction (of the design flow), figured as its steps are: speed, shaft, motor
// input and grid power; with a data-sheet `curve` on it, refused (and without power) where the flow
// has no point on the curve. The steps' hours are not set.
EngineeringStep DriveAtFlow(const EngineeringInputs &inputs, double flowFraction, const MachineCurve *curve = nullptr);

// Energy, peak, costs and CO2 of one method from its steps.
EngineeringMethodResult EngineeringMethodTotals(EngineeringMethod method, const EngineeringInputs &inputs,
                                                std::optional<int> peakStep, const MachineCurve *curve = nullptr);

// The step of the monthly billing peak: PEAKFLOW, else the highest step with a duty above 0.
std::optional<int> EngineeringPeakStep(const EngineeringInputs &inputs);

// The whole analysis of the methods the inputs' kind compares.
EngineeringResults AnalyzeEngineering(const EngineeringInputs &inputs);
