#include "engineeringinputs.h"

#include "systemcurve.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
constexpr double SecondsPerHour = 3600;
}

void ApplyEngineeringSettings(const EngineeringSettings &settings, EngineeringInputs &in)
{
    const auto v = [&settings](EngineeringKey k) { return settings.value(k); };
    in.sources = settings.sources;
    in.projectSources = settings.projectSources;
    in.staticHeadShare = v(EngineeringKey::StaticHead) / 100;
    in.loadShare = v(EngineeringKey::MotorLoad) / 100;
    in.motorPartLoad = v(EngineeringKey::MotorPartLoad) != 0;
    in.fixedLossShare = v(EngineeringKey::FixedLoss) / 100;
    in.drivePartLoad = v(EngineeringKey::DrivePartLoad) != 0;
    in.demandChargePerKwMonth = v(EngineeringKey::DemandCharge);
    const int peakFlowPercent = static_cast<int>(v(EngineeringKey::PeakFlow));
    in.peakFlowStep = peakFlowPercent >= 10 && peakFlowPercent <= 100
                          ? std::optional<int>(FlowStepCount - peakFlowPercent / 10)
                          : std::nullopt;
    in.co2KgPerKwh = v(EngineeringKey::Co2Factor);
    in.carbonPricePerTonne = v(EngineeringKey::CarbonPrice);
    in.escalationRate = v(EngineeringKey::Escalation) / 100;
    in.discountRate = v(EngineeringKey::DiscountRate) / 100;
    in.years = static_cast<int>(v(EngineeringKey::Years));
    in.maintenancePerYear = v(EngineeringKey::Maintenance);
    in.tariff = TariffFromSettings(settings, in.hoursPerDay, in.daysPerWeek);

    in.motorFromClass = v(EngineeringKey::MotorSource) == 1;
    in.motorClass = static_cast<MotorClass>(std::clamp(static_cast<int>(v(EngineeringKey::MotorClass)), 0, 3));
    in.motorPoles = static_cast<int>(v(EngineeringKey::MotorPoles));
    in.supplyHz = static_cast<int>(v(EngineeringKey::MotorFrequency));
    const double ratedKw = ratedShaftKw(in.motorHp);
    in.classEfficiency = motorClassEfficiency(in.motorClass, in.motorPoles, in.supplyHz, ratedKw);
    // Where the class has no published value the nameplate's stands; the notes say so.
    in.motorEfficiency = motorClassInUse(in) ? *in.classEfficiency : in.nameplateEfficiency;

    in.driveDeclaredWanted = v(EngineeringKey::DriveSource) == 1;
    const std::vector<double> &points = settings.list(EngineeringKey::DriveLosses);
    in.driveDeclared = in.driveDeclaredWanted && points.size() == DeclaredDrivePointCount;
    if (in.driveDeclared)
        std::copy(points.begin(), points.end(), in.declaredLosses.percent.begin());
    const double kva = v(EngineeringKey::DriveKva);
    in.driveKva = kva > 0 ? kva : defaultDriveKva(ratedKw, in.motorEfficiency);
    in.datasheet.reset();
    if (v(EngineeringKey::Curve) == 0)
        return;
    DatasheetInputs d;
    const bool power = v(EngineeringKey::CurveKind) != 0;
    d.pointKind = power ? CurvePointKind::Power : CurvePointKind::Efficiency;
    const std::vector<double> &p = settings.list(EngineeringKey::CurvePoints);
    for (size_t k = 0; k + EngineeringListItemArity <= p.size(); k += EngineeringListItemArity)
        d.points.push_back({p[k] / SecondsPerHour, p[k + 1], power ? p[k + 2] : p[k + 2] / 100});
    // ρ g with ρ = 998.2 kg/m³ × SG (pumps); a fan's head is already a pressure.
    d.weight = in.kind == ApplicationKind::Pump
                   ? WaterDensityKgPerM3 * v(EngineeringKey::SpecificGravity) * StandardGravity
                   : 1;
    d.ratedRpm = v(EngineeringKey::RatedSpeed);
    d.designFlow = v(EngineeringKey::DesignFlow) / SecondsPerHour;
    d.designHead = v(EngineeringKey::DesignHead);
    d.staticHead = v(EngineeringKey::SystemStaticHead);
    d.systemExponent = v(EngineeringKey::SystemExponent);
    d.control = static_cast<CurveControl>(static_cast<int>(v(EngineeringKey::Control)));
    d.setHead = v(EngineeringKey::SetHead);
    d.proportionalShare = v(EngineeringKey::ProportionalShare) / 100;
    d.minSpeed = v(EngineeringKey::MinimumSpeed) / 100;
    d.belowMinimum = v(EngineeringKey::BelowMinimum) != 0 ? BelowMinimumSpeed::Recirculate : BelowMinimumSpeed::Cycle;
    d.units = static_cast<int>(v(EngineeringKey::Units));
    // The static head replaces the static share: the tables' doubt and the notes follow it.
    if (d.designHead > 0)
        in.staticHeadShare = d.staticHead / d.designHead;
    in.datasheet = std::move(d);
}

EngineeringInputs EngineeringInputsFromEstimation(ApplicationKind kind, const EstimationResults &results,
                                                  const ProgramOptions &options, const EngineeringSettings &settings)
{
    EngineeringInputs in;
    in.kind = kind == ApplicationKind::Pump ? ApplicationKind::Pump : ApplicationKind::Fan;
    in.hoursPerYear = results.annualHours;
    in.hoursPerDay = results.inputs.hoursPerDay;
    in.daysPerWeek = results.inputs.daysPerWeek;
    in.costPerKwh = results.inputs.costPerKwh;
    in.motorHp = results.inputs.motorHp;
    in.nameplateEfficiency = results.inputs.motorEfficiency;
    in.motorEfficiency = results.inputs.motorEfficiency;
    in.driveEfficiency = results.inputs.driveEfficiency;
    in.incentivePerHp = results.inputs.incentive;
    in.driveCost = results.inputs.driveCost;
    const auto &duty = in.kind == ApplicationKind::Pump ? results.dutyPump : results.dutyFan;
    for (int i = 0; i < FlowStepCount; ++i)
        in.dutyPercent[i] = duty[i];
    in.factorTables = options.tables;
    in.custom1InUse = options.custom1InUse;
    in.custom2InUse = options.custom2InUse;
    in.titles[static_cast<int>(EngineeringMethod::NoControl)] = QStringLiteral("No Speed Control");
    const std::pair<EngineeringMethod, ResultSet> sets[] = {{EngineeringMethod::Drive, ResultSet::VfdFan},
                                                            {EngineeringMethod::Damper, ResultSet::Damper},
                                                            {EngineeringMethod::InletVane, ResultSet::InletVane},
                                                            {EngineeringMethod::Valve, ResultSet::Valve},
                                                            {EngineeringMethod::Custom1, ResultSet::Custom1},
                                                            {EngineeringMethod::Custom2, ResultSet::Custom2}};
    for (const auto &[method, set] : sets)
        in.titles[static_cast<int>(method)] = EstimationMethodTitle(set, options);
    ApplyEngineeringSettings(settings, in);
    return in;
}

std::vector<EngineeringMethod> EngineeringMethodsOf(const EngineeringInputs &in)
{
    std::vector<EngineeringMethod> methods{EngineeringMethod::NoControl, EngineeringMethod::Drive};
    if (in.kind == ApplicationKind::Pump) {
        methods.push_back(EngineeringMethod::Valve);
    } else {
        methods.push_back(EngineeringMethod::Damper);
        methods.push_back(EngineeringMethod::InletVane);
    }
    if (in.custom1InUse)
        methods.push_back(EngineeringMethod::Custom1);
    if (in.custom2InUse)
        methods.push_back(EngineeringMethod::Custom2);
    return methods;
}

const char *engineeringMethodKey(EngineeringMethod method)
{
    switch (method) {
    case EngineeringMethod::NoControl: return "no_control";
    case EngineeringMethod::Drive: return "vfd";
    case EngineeringMethod::Damper: return "damper";
    case EngineeringMethod::InletVane: return "inlet_vane";
    case EngineeringMethod::Valve: return "valve";
    case EngineeringMethod::Custom1: return "custom1";
    case EngineeringMethod::Custom2: return "custom2";
    }
    return "";
}

EngineeringMethod engineeringMethodOf(ResultSet set)
{
    switch (set) {
    case ResultSet::VfdFan:
    case ResultSet::VfdPump: return EngineeringMethod::Drive;
    case ResultSet::Damper: return EngineeringMethod::Damper;
    case ResultSet::InletVane: return EngineeringMethod::InletVane;
    case ResultSet::Valve: return EngineeringMethod::Valve;
    case ResultSet::Custom1: return EngineeringMethod::Custom1;
    case ResultSet::Custom2: return EngineeringMethod::Custom2;
    }
    return EngineeringMethod::NoControl;
}

bool motorClassInUse(const EngineeringInputs &in) { return in.motorFromClass && in.classEfficiency.has_value(); }

const char *motorSourceKey(const EngineeringInputs &in) { return motorClassInUse(in) ? "class" : "nameplate"; }

const char *driveSourceKey(const EngineeringInputs &in) { return in.driveDeclared ? "declared" : "generic"; }

void MovePeriodPricesWithProjectPrice(EngineeringInputs &moved, const EngineeringInputs &base)
{
    const std::vector<double> &prices = base.tariff.energyPricesPerKwh;
    if (base.costPerKwh <= 0 || moved.tariff.energyPricesPerKwh.size() != prices.size())
        return;
    const double factor = moved.costPerKwh / base.costPerKwh;
    for (size_t p = 0; p < prices.size(); ++p)
        moved.tariff.energyPricesPerKwh[p] = prices[p] * factor;
}
