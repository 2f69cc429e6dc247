#include "systemcurve.h"

#include <cmath>

namespace {
constexpr double KwPerHp = 0.746;
}

// P_r = HP × 0.746 kW (the standard estimate's conversion)
double ratedShaftKw(double motorHp) { return motorHp * KwPerHp; }

// n = √((s + (k − s) q²) / k) (affinity laws, machine curve k n² − (k − 1) q², system curve s + (1 − s) q²)
double driveSpeedFraction(double flowFraction, double staticHeadShare)
{
    const double q = flowFraction, s = staticHeadShare, k = ShutOffHeadShare;
    return std::sqrt((s + (k - s) * q * q) / k);
}

// x = q / n (the best-efficiency flow scales with speed: affinity laws)
double bestEfficiencyFlowRatio(double flowFraction, double speedFraction)
{
    return speedFraction > 0 ? flowFraction / speedFraction : 0;
}

// S = ℓd P_r q (s + (1 − s) q²) / (2x − x²) (hydraulic power over a parabolic efficiency curve)
double driveShaftKw(double ratedKw, double loadShare, double flowFraction, double staticHeadShare)
{
    const double q = flowFraction, s = staticHeadShare;
    const double x = bestEfficiencyFlowRatio(q, driveSpeedFraction(q, s));
    const double relativeEfficiency = 2 * x - x * x;
    if (!(relativeEfficiency > 0))
        return 0;
    return loadShare * ratedKw * q * (s + (1 - s) * q * q) / relativeEfficiency;
}

// 0.7 ≤ x ≤ 1.2 is the preferred operating region (ANSI/HI 9.6.3)
bool outsidePreferredRegion(double x) { return x < PreferredRegionLowerRatio || x > PreferredRegionUpperRatio; }

// S = ℓd P_r q H / (2x − x²) at n = 1, x = q, H = k − (k − 1) q² (machine curve over a parabolic efficiency)
double fullSpeedShaftKw(double ratedKw, double loadShare, double flowFraction)
{
    const double q = flowFraction, k = ShutOffHeadShare;
    return loadShare * ratedKw * (k - (k - 1) * q * q) / (2 - q);
}

// S = ℓd P_r q³ / f (the standard estimate's method factor tables)
double throttledShaftKw(double ratedKw, double loadShare, double flowFraction, double methodFactor)
{
    const double q = flowFraction;
    return loadShare * ratedKw * q * q * q / methodFactor;
}

// S = ℓd P_r (full speed, full-flow power)
double noControlShaftKw(double ratedKw, double loadShare) { return loadShare * ratedKw; }
