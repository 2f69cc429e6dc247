#pragma once

// Shaft power of a fan or pump along a system curve with static head, under each kind of control.
// Flows, heads and speeds are fractions of their design values; powers in kW.

// Shut-off head of the machine's curve at full speed, as a fraction of the design head.
inline constexpr double ShutOffHeadShare = 1.2;
// Outside these shares of its best-efficiency flow a machine runs outside its preferred operating
// region (ANSI/HI 9.6.3).
inline constexpr double PreferredRegionLowerRatio = 0.7;
inline constexpr double PreferredRegionUpperRatio = 1.2;
// Above this static share the empirical tables of the inlet vane and the custom methods, made
// without static head, give a doubtful comparison with the drive.
inline constexpr double TableStaticShareLimit = 0.3;

// P_r = HP × 0.746 kW
double ratedShaftKw(double motorHp);

// n = √((s + (k − s) q²) / k): the speed at which the curve H = k n² − (k − 1) q² meets the system
// curve H = s + (1 − s) q² (affinity laws with the machine's shut-off head k).
double driveSpeedFraction(double flowFraction, double staticHeadShare);

// x = q / n: flow relative to the best-efficiency flow, which moves in proportion to speed.
double bestEfficiencyFlowRatio(double flowFraction, double speedFraction);

// S = ℓd P_r q (s + (1 − s) q²) / (2x − x²): hydraulic power over an efficiency that falls as a
// parabola through zero and the best-efficiency point; the cube law when s = 0.
double driveShaftKw(double ratedKw, double loadShare, double flowFraction, double staticHeadShare);

// Whether x, the flow relative to the best-efficiency flow, lies outside the preferred region.
bool outsidePreferredRegion(double bestEfficiencyFlowRatio);

// S = ℓd P_r (k − (k − 1) q²) / (2 − q): a throttled machine (valve, outlet damper) at full speed on
// the same curve as the drive; the drive's formula at n = 1, ℓd P_r at full flow.
double fullSpeedShaftKw(double ratedKw, double loadShare, double flowFraction);

// S = ℓd P_r q³ / f: the standard estimate's throttled machine at full speed, f its method factor.
double throttledShaftKw(double ratedKw, double loadShare, double flowFraction, double methodFactor);

// S = ℓd P_r: a machine without flow control always draws its full-flow power.
double noControlShaftKw(double ratedKw, double loadShare);
