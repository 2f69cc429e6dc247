#pragma once

#include <cstdint>
#include <optional>

// Statistics of measured power over a trend's running intervals, each interval one point of equal
// weight in time order. Sums only, so that a trend of any length is fitted in constant memory.

// The measured power against the model's drive at each interval's flow.
struct TrendCalibration
{
    std::int64_t n = 0;
    double nmbe = 0;   // fraction
    double cvRmse = 0; // fraction
    double factor = 1; // Σy / Σŷ
};

// y = β0 + β1 x³ over the speed fraction x, by ordinary least squares.
struct TrendFit
{
    double beta0 = 0;
    double beta1 = 0;
    double r2 = 0;
    double cvRmse = 0;
    double nmbe = 0;
    double rho = 0; // residual lag-1 autocorrelation
    std::int64_t n = 0;
    double nEff = 0; // n′
    // β0 + β1 x³
    double powerKw(double speedFraction) const;
};

// Parameters of each model: the calibration compares with a model that has none fitted here.
inline constexpr int CalibrationParameters = 1;
inline constexpr int FitParameters = 2;

class CalibrationSums
{
public:
    void add(double measuredKw, double modelKw);
    // Nothing with fewer than two points or a mean measured power of 0.
    std::optional<TrendCalibration> result() const;

private:
    std::int64_t m_n = 0;
    double m_sumY = 0, m_sumModel = 0, m_sumError = 0, m_sumError2 = 0;
};

class CubicFitSums
{
public:
    // Inline, as every running row of a trend comes here.
    void add(double speedFraction, double measuredKw)
    {
        const double cube = speedFraction * speedFraction * speedFraction;
        if (m_n == 0) {
            m_u0 = cube;
            m_y0 = measuredKw;
        }
        const double u = cube - m_u0, y = measuredKw - m_y0;
        if (m_n > 0) {
            m_lagYY += y * m_prevY;
            m_lagYU += y * m_prevU;
            m_lagUY += u * m_prevY;
            m_lagUU += u * m_prevU;
            m_lagYCur += y;
            m_lagYPrev += m_prevY;
            m_lagUCur += u;
            m_lagUPrev += m_prevU;
        }
        ++m_n;
        m_su += u;
        m_sy += y;
        m_suu += u * u;
        m_suy += u * y;
        m_syy += y * y;
        m_prevU = u;
        m_prevY = y;
    }
    // Nothing with fewer than three points or without two different speeds.
    std::optional<TrendFit> result() const;

private:
    // Points are held shifted by the first one, so that the sums of squares keep their digits.
    std::int64_t m_n = 0;
    double m_u0 = 0, m_y0 = 0;
    double m_su = 0, m_sy = 0, m_suu = 0, m_suy = 0, m_syy = 0;
    // Sums over the pairs of neighbours (i, i − 1) for the residuals' autocorrelation.
    double m_prevU = 0, m_prevY = 0;
    double m_lagYY = 0, m_lagYU = 0, m_lagUY = 0, m_lagUU = 0;
    double m_lagYCur = 0, m_lagYPrev = 0, m_lagUCur = 0, m_lagUPrev = 0;
};

// NMBE = Σ(y − ŷ) / ((n − p) ȳ) (ASHRAE Guideline 14)
double normalizedMeanBiasError(double sumError, std::int64_t n, int p, double meanY);
// CV(RMSE) = √(Σ(y − ŷ)² / (n − p)) / ȳ (ASHRAE Guideline 14)
double cvRootMeanSquareError(double sumSquaredError, std::int64_t n, int p, double meanY);
// n′ = n (1 − ρ) / (1 + ρ), n′ = n when ρ ≤ 0 (ASHRAE Guideline 14, autocorrelated residuals)
double effectivePoints(std::int64_t n, double rho);

// Student's two-sided quantile at a confidence level (0.68 … 0.95) and real degrees of freedom;
// nothing when the degrees of freedom are not above 0.
std::optional<double> studentTwoSided(double confidence, double degreesOfFreedom);

// U = t × 1.26 × CV × (E_drive / savings) × √((n / n′) (1 + 2 / n′) / m): Guideline 14's fractional
// savings uncertainty with the model fitted to the measured drive, its relative error scaled from
// the drive's energy to the savings (ASHRAE Guideline 14, Annex B).
double fractionalSavingsUncertainty(double t, double cvRmse, double driveKwh, double kwhSaved, double n, double nEff,
                                    double m);
