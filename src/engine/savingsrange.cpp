#include "engine/savingsrange.h"

#include "data/engineeringsettings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <thread>

namespace {

// SplitMix64 (Steele, Lea, Flood, "Fast splittable pseudorandom number generators", OOPSLA 2014):
// spreads a stream number and an index into an independent 64-bit start for each draw's generator.
std::uint64_t splitMix64(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// Each draw's own generator: the same numbers for a draw whichever core makes it.
std::mt19937_64 drawGenerator(std::uint64_t stream, std::uint64_t index)
{
    return std::mt19937_64(splitMix64(stream ^ splitMix64(index)));
}

// The top 53 bits as a fraction in [0, 1): the same double on every machine, whatever the library's
// own distributions do.
double uniformOf(std::mt19937_64 &generator) { return static_cast<double>(generator() >> 11) * 0x1.0p-53; }

// The input's range as the table holds it, in the model's fractions where the table has percent.
std::pair<double, double> bounds(UncertainInput input)
{
    const auto percent = [](EngineeringKey key) {
        const EngineeringKeyInfo &info = engineeringKeyInfo(key);
        return std::pair{info.minimum / 100, info.maximum / 100};
    };
    switch (input) {
    case UncertainInput::Hours: return {0, 8760};
    case UncertainInput::StaticShare: return percent(EngineeringKey::StaticHead);
    case UncertainInput::Load: return percent(EngineeringKey::MotorLoad);
    case UncertainInput::DiscountRate: return percent(EngineeringKey::DiscountRate);
    case UncertainInput::Escalation: return percent(EngineeringKey::Escalation);
    case UncertainInput::Price:
    case UncertainInput::DriveCost: break;
    }
    return {0, std::numeric_limits<double>::infinity()};
}

double &field(EngineeringInputs &in, UncertainInput input)
{
    switch (input) {
    case UncertainInput::Hours: return in.hoursPerYear;
    case UncertainInput::Price: return in.costPerKwh;
    case UncertainInput::StaticShare: return in.staticHeadShare;
    case UncertainInput::Load: return in.loadShare;
    case UncertainInput::DriveCost: return in.driveCost;
    case UncertainInput::DiscountRate: return in.discountRate;
    case UncertainInput::Escalation: return in.escalationRate;
    }
    return in.hoursPerYear;
}

FigureSpread spreadOf(std::vector<double> values)
{
    FigureSpread s;
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    s.p10 = quantileType7(values, 0.10);
    s.p50 = quantileType7(values, 0.50);
    s.p90 = quantileType7(values, 0.90);
    s.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    return s;
}

} // namespace

std::array<UncertainSpread, UncertainInputCount> SavingsRangeSettings::defaultSpreads()
{
    return {{{0.10, 0.10, true},
             {0.10, 0.10, true},
             {0.10, 0.10, false},
             {0.10, 0.10, false},
             {0.15, 0.15, true},
             {0.02, 0.02, false},
             {0.02, 0.02, false}}};
}

double savingsRangeUniform(std::uint64_t stream, std::uint64_t index, int k)
{
    std::mt19937_64 generator = drawGenerator(stream, index);
    double u = 0;
    for (int i = 0; i <= k; ++i)
        u = uniformOf(generator);
    return u;
}

// Inverse of the triangular distribution's cumulative function.
double triangularFromUniform(double u, double low, double mode, double high)
{
    if (high <= low)
        return mode;
    const double split = (mode - low) / (high - low);
    return u < split ? low + std::sqrt(u * (high - low) * (mode - low))
                     : high - std::sqrt((1 - u) * (high - low) * (high - mode));
}

// Hyndman and Fan (1996), "Sample quantiles in statistical packages", definition 7.
double quantileType7(const std::vector<double> &sorted, double p)
{
    if (sorted.empty())
        return 0;
    const double h = (static_cast<double>(sorted.size()) - 1) * p;
    const auto lo = static_cast<size_t>(std::floor(h));
    const size_t hi = std::min(lo + 1, sorted.size() - 1);
    return sorted[lo] + (h - std::floor(h)) * (sorted[hi] - sorted[lo]);
}

SavingsRange DrawSavingsRange(const EngineeringInputs &inputs, const SavingsRangeSettings &settings)
{
    SavingsRange range;
    range.draws = std::max(0, settings.draws);
    range.stream = settings.stream;
    const EngineeringResults base = AnalyzeEngineering(inputs);
    const size_t methods = base.versus.size();
    const auto n = static_cast<size_t>(range.draws);
    // Every draw's figures by method, in draw order, whichever core made them.
    std::vector<double> savings(n * methods), kwh(n * methods), npv(n * methods), payback(n * methods);
    std::vector<char> paysBack(n * methods);

    // The ranges around the inputs' own values, kept within each input's range.
    std::array<std::array<double, 3>, UncertainInputCount> triangles{};
    EngineeringInputs probe = inputs;
    for (int k = 0; k < UncertainInputCount; ++k) {
        const auto input = static_cast<UncertainInput>(k);
        const UncertainSpread &s = settings.spreads[static_cast<size_t>(k)];
        const double mode = field(probe, input);
        const auto [lo, hi] = bounds(input);
        const double below = s.relative ? mode * s.below : s.below;
        const double above = s.relative ? mode * s.above : s.above;
        triangles[static_cast<size_t>(k)] = {std::clamp(mode - below, lo, std::max(lo, mode)), mode,
                                             std::clamp(mode + above, std::min(hi, mode), hi)};
    }

    const auto drawRange = [&](size_t first, size_t last) {
        for (size_t d = first; d < last; ++d) {
            EngineeringInputs in = inputs;
            std::mt19937_64 generator = drawGenerator(settings.stream, d);
            for (int k = 0; k < UncertainInputCount; ++k) {
                // Every input takes its number from the stream, fixed or not, so one input's width
                // never changes another's draws.
                const double u = uniformOf(generator);
                const auto &[low, mode, high] = triangles[static_cast<size_t>(k)];
                if (high > low)
                    field(in, static_cast<UncertainInput>(k)) = triangularFromUniform(u, low, mode, high);
            }
            MovePeriodPricesWithProjectPrice(in, inputs);
            const EngineeringResults r = AnalyzeEngineering(in);
            for (size_t m = 0; m < methods && m < r.versus.size(); ++m) {
                const EngineeringComparison &c = r.versus[m];
                const size_t at = m * n + d;
                savings[at] = c.annualSavings;
                kwh[at] = c.kwhSaved;
                npv[at] = c.netPresentValue;
                paysBack[at] = c.simplePaybackYears.ok();
                payback[at] = c.simplePaybackYears.value.value_or(0);
            }
        }
    };
    const size_t cores = settings.threads > 0 ? static_cast<size_t>(settings.threads)
                                              : std::max(1U, std::thread::hardware_concurrency());
    const size_t workers = std::min(cores, std::max<size_t>(1, n / 64));
    std::vector<std::thread> threads;
    for (size_t w = 1; w < workers; ++w)
        threads.emplace_back(drawRange, n * w / workers, n * (w + 1) / workers);
    drawRange(0, n / workers);
    for (std::thread &t : threads)
        t.join();

    for (size_t m = 0; m < methods; ++m) {
        SavingsRangeVersus v;
        v.method = base.versus[m].method;
        const auto slice = [&](const std::vector<double> &all) {
            return std::vector<double>(all.begin() + static_cast<std::ptrdiff_t>(m * n),
                                       all.begin() + static_cast<std::ptrdiff_t>((m + 1) * n));
        };
        v.savings = spreadOf(slice(savings));
        v.kwhSaved = spreadOf(slice(kwh));
        v.npvs = slice(npv);
        v.npv = spreadOf(v.npvs);
        std::vector<double> paid;
        for (size_t d = 0; d < n; ++d)
            if (paysBack[m * n + d])
                paid.push_back(payback[m * n + d]);
            else
                ++v.drawsWithoutPayback;
        v.simplePayback = spreadOf(std::move(paid));
        const auto positive = std::count_if(v.npvs.begin(), v.npvs.end(), [](double x) { return x > 0; });
        v.probabilityNpvPositive = n ? static_cast<double>(positive) / static_cast<double>(n) : 0;
        range.versus.push_back(std::move(v));
    }
    return range;
}
