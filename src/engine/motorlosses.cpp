#include "motorlosses.h"

// M = S / η_r (constant motor efficiency)
double motorInputKwConstant(double shaftKw, double ratedEfficiency) { return shaftKw / ratedEfficiency; }

// M = S + P_r (1/η_r − 1) (a n + (1 − a) (L/n)²) (US DOE, Determining Electric Motor Load and Efficiency)
double motorInputKwPartLoad(double shaftKw, double ratedKw, double ratedEfficiency, double speedFraction,
                            double fixedLossShare)
{
    if (!(ratedKw > 0) || !(speedFraction > 0))
        return motorInputKwConstant(shaftKw, ratedEfficiency);
    const double ratedLossShare = 1 / ratedEfficiency - 1;
    const double torqueShare = shaftKw / ratedKw / speedFraction;
    return shaftKw
           + ratedKw * ratedLossShare
                 * (fixedLossShare * speedFraction + (1 - fixedLossShare) * torqueShare * torqueShare);
}
