#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// What a project keeps of the trend applied to it: where it came from, what it covered, what it
// gave (hours per step, the duty cycle, the statistics and the savings), and a coarse profile of its
// value over time for the chart; never the trend itself. Times are ms since the epoch on the trend's
// own clock; energies kWh a year.
struct TrendSummary
{
    QString fileName;  // the trend's file name, without its folder
    bool speed = true; // the value column was speed (% of rated) or flow (% of design)
    std::int64_t firstMs = 0;
    std::int64_t endMs = 0;
    std::int64_t rows = 0;
    double spanHours = 0;
    double runningHours = 0;
    double annualRunningHours = 0;
    std::int64_t gapCount = 0;
    double gapHours = 0;
    std::int64_t badRows = 0;
    std::array<double, 11> hours{}; // 100 % … 10 %, then not running
    std::array<int, 10> duty{};     // whole %, 100 % … 10 %

    struct Fit
    {
        double beta0 = 0, beta1 = 0, r2 = 0, cvRmse = 0, nmbe = 0, rho = 0;
        std::int64_t n = 0;
        double nEff = 0;
        bool operator==(const Fit &) const = default;
    };
    std::optional<Fit> fit;

    struct Calibration
    {
        std::int64_t n = 0;
        double nmbe = 0, cvRmse = 0, factor = 1;
        bool operator==(const Calibration &) const = default;
    };
    std::optional<Calibration> calibration;

    struct Savings
    {
        QString baseline; // the method's key: "damper", "valve", …
        double baselineKwh = 0, driveKwh = 0, kwhSaved = 0, fraction = 0;
        double confidence = 0.9;
        std::optional<double> t;
        double m = 0;
        std::optional<double> uncertainty; // U, a fraction of the savings
        bool operator==(const Savings &) const = default;
    };
    std::optional<Savings> savings;

    // The value (% of rated speed or of design flow) over time: the lowest and highest in each of
    // equal spans from firstMs; a span without rows holds none.
    struct Span
    {
        std::optional<double> low, high;
        bool operator==(const Span &) const = default;
    };
    std::vector<Span> profile;

    bool operator==(const TrendSummary &) const = default;
};

// Spans of the profile a project file keeps at most.
inline constexpr int TrendProfileSpans = 240;

// The "KEY=value" lines of the file's [MEASURED] section, each well within a line's limit.
QStringList trendSummaryLines(const TrendSummary &summary);

// Reads one line of the [MEASURED] section into `summary`; false for a line it does not take
// (an unknown key, a value that is not one), which leaves `summary` as it was.
bool readTrendSummaryLine(QStringView line, TrendSummary &summary);

// Whether a summary read from a file is whole: it names its file and covers a span.
bool trendSummaryComplete(const TrendSummary &summary);
