#pragma once

#include "trendbinning.h"
#include "trendduty.h"
#include "trendreader.h"
#include "trendstatistics.h"
#include "trendmachine.h"
#include "trendprofile.h"
#include "trendsort.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;

// How a trend is read and turned into flow: its columns and the machine it was logged on.
struct TrendSettings
{
    TrendReadOptions read;
    double designFlow = 0;      // a flow column's design flow in its own unit; 0: the column is % of design
    double ratedHz = 0;         // a speed column in Hz with this rated frequency; 0: the column is % of rated
    double staticHeadShare = 0; // s of the generic system curve, without a machine
    // The model's drive grid power at a flow fraction, for the calibration (nothing: no figure at
    // that flow); empty without a project.
    std::function<std::optional<double>(double flowFraction)> modelGridKw;
    // The project's machine: speed and flow convert on its curve (generic or the maker's).
    std::shared_ptr<const TrendMachine> machine;
};

// The project's machine for a trend: its curve for speed and flow, its drive for the calibration.
void useTrendMachine(TrendSettings &settings, std::shared_ptr<const TrendMachine> machine);

// Everything a trend gives: hours per step, the duty cycle, the running schedule, what was wrong
// with it, and the statistics of a power column.
struct TrendResult
{
    QString error; // why there is no result (the file is not a usable trend); empty otherwise
    TrendBins bins;
    std::optional<std::array<int, TrendStepCount>> duty; // none when the machine never ran
    double annualRunningHours = 0;
    RunningSchedule schedule;
    std::int64_t badRows = 0;
    std::vector<std::int64_t> badLines;
    std::int64_t unsortedRows = 0; // rows found earlier than the row before them
    int clockChanges = 0;
    std::int64_t offCurveRows = 0;      // rows whose flow or speed the maker's curve does not hold
    std::int64_t unmodelledRunning = 0; // running rows with power the model has no figure for
    std::optional<TrendFit> fit;
    std::optional<TrendCalibration> calibration;
    QStringList messages; // in the order they arose
    // The value (% of rated speed or of design flow) over time, lowest and highest per equal span.
    std::vector<TrendSummary::Span> profile;
};

// Answers how far the reading has come (0 … 1); false cancels it.
using TrendProgress = std::function<bool(double done)>;

// Reads a trend from a device and bins it, streaming while its rows come in time order. A device
// that can seek is read again when they do not, and its rows sorted in bounded memory, in runs
// written to temporary files in `sortSpace`'s folder when they do not fit in one run.
TrendResult AnalyzeTrend(QIODevice &device, const TrendSettings &settings, const TrendProgress &progress = {},
                         const TrendSortSpace &sortSpace = {});
// The same from a file, which must be a regular file.
TrendResult AnalyzeTrendFile(const QString &path, const TrendSettings &settings, const TrendProgress &progress = {},
                             const TrendSortSpace &sortSpace = {});
