#include "drivelosses.h"

#include <algorithm>
#include <utility>

// Typical PWM drive efficiency (US DOE Motor Systems Tip Sheet #11 and published PWM drive data).
const double DriveTableLoads[DriveTableLoadCount] = {0.016, 0.125, 0.25, 0.42, 0.5, 0.75, 1.0};
const double DriveTableHps[DriveTableHpCount] = {3, 5, 10, 20, 30, 50, 60, 75, 100, 200, 400};
const double DriveTableEfficiency[DriveTableHpCount][DriveTableLoadCount] = {
    {0.31, 0.77, 0.86, 0.90, 0.91, 0.93, 0.94}, // 3 HP
    {0.35, 0.80, 0.88, 0.91, 0.92, 0.94, 0.95}, // 5
    {0.41, 0.83, 0.90, 0.93, 0.94, 0.95, 0.96}, // 10
    {0.47, 0.86, 0.93, 0.94, 0.95, 0.96, 0.97}, // 20
    {0.50, 0.88, 0.93, 0.95, 0.95, 0.96, 0.97}, // 30
    {0.46, 0.86, 0.92, 0.95, 0.95, 0.96, 0.97}, // 50
    {0.51, 0.87, 0.92, 0.95, 0.95, 0.96, 0.97}, // 60
    {0.47, 0.86, 0.93, 0.95, 0.96, 0.97, 0.97}, // 75
    {0.55, 0.89, 0.94, 0.95, 0.96, 0.97, 0.97}, // 100
    {0.61, 0.91, 0.95, 0.96, 0.96, 0.97, 0.97}, // 200
    {0.61, 0.91, 0.95, 0.96, 0.96, 0.97, 0.97}, // 400
};

namespace {

// The interval [i, i + 1] of `grid` that holds v (clamped to the grid), and v's place in it.
template<int N>
std::pair<int, double> bracket(const double (&grid)[N], double v)
{
    v = std::clamp(v, grid[0], grid[N - 1]);
    int i = 0;
    while (i < N - 2 && v > grid[i + 1])
        ++i;
    return {i, (v - grid[i]) / (grid[i + 1] - grid[i])};
}

double gridLoss(int hpRow, int loadColumn)
{
    const double x = DriveTableLoads[loadColumn];
    return x * (1 / DriveTableEfficiency[hpRow][loadColumn] - 1);
}

} // namespace

// ℓ(HP, x) = x (1/T − 1), bilinear in load and HP between the table's points
double driveLossPerUnit(double motorHp, double loadFraction)
{
    const auto [row, u] = bracket(DriveTableHps, motorHp);
    const auto [column, w] = bracket(DriveTableLoads, loadFraction);
    const auto alongLoad = [&, column = column, w = w](int r) {
        return gridLoss(r, column) * (1 - w) + gridLoss(r, column + 1) * w;
    };
    return alongLoad(row) * (1 - u) + alongLoad(row + 1) * u;
}

// T′(HP, x) = x / (x + ℓ(HP, x))
double driveTableEfficiency(double motorHp, double loadFraction)
{
    const double x = std::min(loadFraction, 1.0);
    if (!(x > 0))
        return 0;
    return x / (x + driveLossPerUnit(motorHp, x));
}

// η_d = η_d,r T′(HP, x) / T′(HP, 1) (the rated drive efficiency scaled along the typical curve)
double drivePartLoadEfficiency(double ratedEfficiency, double motorHp, double loadFraction)
{
    return ratedEfficiency * driveTableEfficiency(motorHp, loadFraction) / driveTableEfficiency(motorHp, 1);
}
