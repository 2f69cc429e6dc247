#pragma once

// Electrical input of the motor for a shaft power, in kW.

// M = S / η_r: constant efficiency, as the standard estimate has it.
double motorInputKwConstant(double shaftKw, double ratedEfficiency);

// M = S + P_r λ (a n + (1 − a) (L / n)²), λ = 1/η_r − 1, L = S / P_r: rated losses split into a
// share a that falls with speed (iron, friction) and one that grows with torque squared (copper).
double motorInputKwPartLoad(double shaftKw, double ratedKw, double ratedEfficiency, double speedFraction,
                            double fixedLossShare);
