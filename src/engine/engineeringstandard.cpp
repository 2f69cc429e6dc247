#include "engine/engineeringstandard.h"

double StandardAnnualCost(EngineeringMethod method, ApplicationKind kind, const EstimationResults &results)
{
    switch (method) {
    case EngineeringMethod::NoControl: return results.noControlAnnualCost;
    case EngineeringMethod::Drive:
        return results.method(kind == ApplicationKind::Pump ? ResultSet::VfdPump : ResultSet::VfdFan).annualCost;
    case EngineeringMethod::Damper: return results.method(ResultSet::Damper).annualCost;
    case EngineeringMethod::InletVane: return results.method(ResultSet::InletVane).annualCost;
    case EngineeringMethod::Valve: return results.method(ResultSet::Valve).annualCost;
    case EngineeringMethod::Custom1: return results.method(ResultSet::Custom1).annualCost;
    case EngineeringMethod::Custom2: return results.method(ResultSet::Custom2).annualCost;
    }
    return 0;
}

std::optional<double> DifferencePercent(double engineering, double standard)
{
    if (standard == 0)
        return std::nullopt;
    return (engineering - standard) / standard * 100;
}
