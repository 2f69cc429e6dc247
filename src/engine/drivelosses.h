#pragma once

// Part-load efficiency of a PWM drive, from a table of typical efficiency by motor HP and load.

// The table's load points (fractions of rated output) and HP rows.
inline constexpr int DriveTableLoadCount = 7;
inline constexpr int DriveTableHpCount = 11;
extern const double DriveTableLoads[DriveTableLoadCount];
extern const double DriveTableHps[DriveTableHpCount];
// T(HP, x) at the grid points.
extern const double DriveTableEfficiency[DriveTableHpCount][DriveTableLoadCount];

// ℓ(HP, x) = x (1/T − 1) at the grid points, bilinear between them in load and HP; HP clamped to
// [3, 400], load to at most 1; below the first load point the loss stays at its value there.
double driveLossPerUnit(double motorHp, double loadFraction);

// T′(HP, x) = x / (x + ℓ(HP, x)): the table's efficiency, smoothed through the losses.
double driveTableEfficiency(double motorHp, double loadFraction);

// η_d = η_d,r × T′(HP, x) / T′(HP, 1): the rated drive efficiency scaled to the load.
double drivePartLoadEfficiency(double ratedEfficiency, double motorHp, double loadFraction);
