#include "trendstatistics.h"

#include <boost/math/distributions/students_t.hpp>

#include <algorithm>
#include <cmath>

// NMBE = Σ(y − ŷ) / ((n − p) ȳ) (ASHRAE Guideline 14)
double normalizedMeanBiasError(double sumError, std::int64_t n, int p, double meanY)
{
    return sumError / ((static_cast<double>(n) - p) * meanY);
}

// CV(RMSE) = √(Σ(y − ŷ)² / (n − p)) / ȳ (ASHRAE Guideline 14)
double cvRootMeanSquareError(double sumSquaredError, std::int64_t n, int p, double meanY)
{
    return std::sqrt(sumSquaredError / (static_cast<double>(n) - p)) / meanY;
}

// n′ = n (1 − ρ) / (1 + ρ) (ASHRAE Guideline 14, Annex B)
double effectivePoints(std::int64_t n, double rho)
{
    const double points = static_cast<double>(n);
    return rho > 0 ? points * (1 - rho) / (1 + rho) : points;
}

std::optional<double> studentTwoSided(double confidence, double degreesOfFreedom)
{
    if (!(degreesOfFreedom > 0) || !(confidence > 0 && confidence < 1))
        return std::nullopt;
    const boost::math::students_t distribution(degreesOfFreedom);
    return boost::math::quantile(distribution, 1 - (1 - confidence) / 2);
}

// U = t × 1.26 × CV × (E_drive / S) × √((n / n′)(1 + 2 / n′) / m) (ASHRAE Guideline 14, Annex B)
double fractionalSavingsUncertainty(double t, double cvRmse, double driveKwh, double kwhSaved, double n, double nEff,
                                    double m)
{
    return t * 1.26 * cvRmse * (driveKwh / kwhSaved) * std::sqrt((n / nEff) * (1 + 2 / nEff) / m);
}

double TrendFit::powerKw(double speedFraction) const
{
    return beta0 + beta1 * speedFraction * speedFraction * speedFraction;
}

void CalibrationSums::add(double measuredKw, double modelKw)
{
    ++m_n;
    m_sumY += measuredKw;
    m_sumModel += modelKw;
    const double error = measuredKw - modelKw;
    m_sumError += error;
    m_sumError2 += error * error;
}

std::optional<TrendCalibration> CalibrationSums::result() const
{
    if (m_n <= CalibrationParameters || m_sumY == 0)
        return std::nullopt;
    const double meanY = m_sumY / static_cast<double>(m_n);
    TrendCalibration c;
    c.n = m_n;
    c.nmbe = normalizedMeanBiasError(m_sumError, m_n, CalibrationParameters, meanY);
    c.cvRmse = cvRootMeanSquareError(m_sumError2, m_n, CalibrationParameters, meanY);
    c.factor = m_sumModel != 0 ? m_sumY / m_sumModel : 0;
    return c;
}

std::optional<TrendFit> CubicFitSums::result() const
{
    if (m_n <= FitParameters)
        return std::nullopt;
    const double n = static_cast<double>(m_n);
    const double suuCentred = m_suu - m_su * m_su / n;
    if (!(suuCentred > 1e-12 * (m_suu + 1e-300)))
        return std::nullopt;
    const double suyCentred = m_suy - m_su * m_sy / n;
    const double syyCentred = m_syy - m_sy * m_sy / n;
    // Least squares in the shifted points: y' = b0 + b1 u'.
    const double b1 = suyCentred / suuCentred;
    const double b0 = (m_sy - b1 * m_su) / n;
    const double sse = std::max(0.0, syyCentred - b1 * suyCentred);
    const double meanY = m_y0 + m_sy / n;

    TrendFit fit;
    fit.n = m_n;
    fit.beta1 = b1;
    fit.beta0 = m_y0 + b0 - b1 * m_u0;
    fit.r2 = syyCentred > 0 ? 1 - sse / syyCentred : 1;
    fit.cvRmse = meanY != 0 ? cvRootMeanSquareError(sse, m_n, FitParameters, meanY) : 0;
    // Σ(y − ŷ) is 0 for least squares with an intercept up to rounding; it is computed all the same.
    const double sumResidual = m_sy - n * b0 - b1 * m_su;
    fit.nmbe = meanY != 0 ? normalizedMeanBiasError(sumResidual, m_n, FitParameters, meanY) : 0;
    // Σ r_i r_{i−1} with r = y − b0 − b1 u, multiplied out over the neighbour sums.
    const double pairs = n - 1;
    const double lagged = m_lagYY - b1 * (m_lagYU + m_lagUY) + b1 * b1 * m_lagUU - b0 * (m_lagYCur + m_lagYPrev)
                          + b0 * b1 * (m_lagUCur + m_lagUPrev) + pairs * b0 * b0;
    // ρ = Σ_{i≥2} r_i r_{i−1} / Σ r_i²; an exact fit has no residuals to correlate.
    const double scale = syyCentred > 0 ? syyCentred : 1;
    fit.rho = sse > 1e-12 * scale ? lagged / sse : 0;
    fit.nEff = effectivePoints(m_n, fit.rho);
    return fit;
}
