#pragma once

#include "data/engineeringsettings.h"
#include "engine/datasheetinputs.h"
#include "engine/declareddrivelosses.h"
#include "engine/estimation.h"
#include "engine/motorclasses.h"
#include "engine/tariff.h"
#include "setup/options.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// The control methods the engineering analysis compares, in output order.
enum class EngineeringMethod { NoControl, Drive, Damper, InletVane, Valve, Custom1, Custom2 };
inline constexpr int EngineeringMethodCount = 7;

// Everything the engineering analysis reads, as plain values in SI units and fractions.
struct EngineeringInputs
{
    ApplicationKind kind = ApplicationKind::Fan;
    double hoursPerYear = 0; // H, with the 8760 rule
    double costPerKwh = 0;   // $/kWh
    double motorHp = 0;
    double motorEfficiency = 1;                      // η_r, fraction: the one the analysis uses
    double nameplateEfficiency = 1;                  // the project's rated efficiency, fraction
    double driveEfficiency = 1;                      // η_d,r, fraction (drive table at 100 % flow)
    double incentivePerHp = 0;                       // $/HP
    double driveCost = 0;                            // $
    std::array<double, FlowStepCount> dutyPercent{}; // entry 0 is 100 % flow
    std::array<FactorTable, EfficiencyTableCount> factorTables{};
    bool custom1InUse = false;
    bool custom2InUse = false;
    std::array<QString, EngineeringMethodCount> titles; // by EngineeringMethod

    double staticHeadShare = 0; // s
    double loadShare = 1;       // ℓd
    bool motorPartLoad = true;
    double fixedLossShare = 0.35; // a
    bool drivePartLoad = true;
    double demandChargePerKwMonth = 0;
    int hoursPerDay = 24; // the project's week: the tariff's running hours where not given
    int daysPerWeek = 7;
    Tariff tariff;
    std::optional<int> peakFlowStep; // step index; none: the highest step with a duty above 0
    double co2KgPerKwh = 0.367;
    double carbonPricePerTonne = 0;
    double escalationRate = 0;     // e
    double discountRate = 0.05;    // r
    int years = 15;                // N
    double maintenancePerYear = 0; // $
    // The maker's curve the drive and the throttled methods run on; none: the generic curve.
    std::optional<DatasheetInputs> datasheet;

    // The motor by its IE class: used (motorEfficiency is the class's) when motorFromClass.
    bool motorFromClass = false;
    MotorClass motorClass = MotorClass::IE3;
    int motorPoles = 4;
    int supplyHz = 50;
    std::optional<double> classEfficiency; // the class's nominal efficiency, none where not published

    // The drive by the maker's declared losses instead of the generic table (and DRIVEPL).
    bool driveDeclared = false;       // DRIVESRC=declared and eight points given
    bool driveDeclaredWanted = false; // DRIVESRC=declared, with or without points
    DeclaredDriveLosses declaredLosses;
    double driveKva = 0; // rated apparent output power, kVA

    // Where each input came from, as the project tags it.
    std::array<InputSource, EngineeringKeyCount> sources{};
    std::array<InputSource, ProjectInputCount> projectSources{};
    InputSource source(EngineeringKey key) const { return sources[static_cast<size_t>(key)]; }

    const FactorTable &factors(EfficiencyTable t) const { return factorTables[static_cast<int>(t)]; }
    // The method's title as the estimation page captions it.
    const QString &title(EngineeringMethod m) const { return titles[static_cast<int>(m)]; }
};

// The per-project settings converted to the model's units and fractions into `inputs`; the motor
// and drive from their sources need the motor's HP and nameplate efficiency set before, the
// tariff's running hours the project's week.
void ApplyEngineeringSettings(const EngineeringSettings &settings, EngineeringInputs &inputs);

// The one place the analysis meets the standard estimate: the inputs it read (kind, hours, price,
// motor and drive data, duty, efficiency tables, custom methods in use) and the project's settings.
EngineeringInputs EngineeringInputsFromEstimation(ApplicationKind kind, const EstimationResults &results,
                                                  const ProgramOptions &options, const EngineeringSettings &settings);

// What-if runs (sensitivity, savings range) move the energy price as a whole: a tariff's own
// period prices follow `moved`'s project price by the factor it moved from `base`'s.
void MovePeriodPricesWithProjectPrice(EngineeringInputs &moved, const EngineeringInputs &base);

// The methods a kind compares: fan no control, drive, damper, inlet vane; pump no control, drive,
// valve; then the custom methods in use.
std::vector<EngineeringMethod> EngineeringMethodsOf(const EngineeringInputs &inputs);

// The method of a result set of the standard estimate (both drive sets are the drive).
EngineeringMethod engineeringMethodOf(ResultSet set);

// Whether the motor's rated efficiency is its class's and the drive's losses the declared ones:
// what the inputs ask for and the data allow.
bool motorClassInUse(const EngineeringInputs &inputs);
// "nameplate" or "class"; "generic" or "declared": the sources in effect.
const char *motorSourceKey(const EngineeringInputs &inputs);
const char *driveSourceKey(const EngineeringInputs &inputs);

// "no_control", "vfd", "damper", "inlet_vane", "valve", "custom1", "custom2".
const char *engineeringMethodKey(EngineeringMethod method);
