#include "trendanalysis.h"

#include "data/inputfile.h"
#include "trendrowstream.h"
#include "systemcurve.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <span>

namespace {

constexpr std::int64_t MsPerHour = 3600 * 1000;
// A clock put back in autumn repeats at most one hour, from 02:00 or 03:00 back to 01:00 or 02:00.
constexpr int LatestClockChangeHour = 2;

// Rows read and turned into points, in file order; the clock's repeated hour moved after the
// first one so that time keeps running.
class PointSource
{
public:
    PointSource(const TrendSettings &settings, TrendResult &result) : m_settings(settings), m_result(result) {}

    // The values of rows' points where they need no machine, which keeps answers it has given: on
    // the threads that read the rows. Empty with a machine.
    TrendPointValues valuesOnReading() const
    {
        if (m_settings.machine)
            return {};
        return [&settings = m_settings](std::span<const TrendRow> rows, TrendPoint *out) {
            plainValues(settings, rows, out);
        };
    }

    // A block of rows as points: unless `valued`, their values, each row on its own, in a loop short
    // enough for the rows to overlap, then their times, the clock's state running from row to row.
    void points(std::span<const TrendRow> rows, std::span<TrendPoint> out, bool valued)
    {
        if (!valued && !m_settings.machine) {
            plainValues(m_settings, rows, out.data());
        } else if (!valued) {
            for (std::size_t i = 0; i < rows.size(); ++i)
                value(rows[i], out[i]);
        }
        for (std::size_t i = 0; i < rows.size(); ++i)
            out[i].ms = runningMs(out[i], rows[i]);
    }

private:
    // The running time of a point whose time is still as its row wrote it; the row only for its line.
    std::int64_t runningMs(const TrendPoint &p, const TrendRow &row)
    {
        std::int64_t ms = p.ms + m_shiftMs;
        if (m_last && !p.timeHasOffset && !m_lastHadOffset && ms < *m_last && *m_last - ms <= MsPerHour
            && *m_last == m_latest && m_lastHour >= 1 && m_lastHour <= LatestClockChangeHour) {
            m_shiftMs += MsPerHour;
            ms += MsPerHour;
            ++m_result.clockChanges;
            m_result.messages << QStringLiteral("line %1: the clock was put back an hour; the repeated hour is kept "
                                                "in file order")
                                     .arg(row.line);
        }
        m_latest = std::max(m_last ? m_latest : ms, ms);
        m_last = ms;
        m_lastHadOffset = p.timeHasOffset;
        m_lastHour = p.timeHour;
        return ms;
    }

    static void plainValues(const TrendSettings &settings, std::span<const TrendRow> rows, TrendPoint *out)
    {
        if (settings.read.valueKind == TrendValueKind::Speed) {
            const double ratedHz = settings.ratedHz, staticHeadShare = settings.staticHeadShare;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                TrendPoint &p = out[i];
                p.speedFraction = ratedHz > 0 ? rows[i].value / ratedHz : rows[i].value / 100;
                p.flowFraction = flowFractionAtSpeed(p.speedFraction, staticHeadShare);
                p.speedKnown = true;
                finish(rows[i], p);
            }
        } else {
            const double designFlow = settings.designFlow, staticHeadShare = settings.staticHeadShare;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                TrendPoint &p = out[i];
                p.flowFraction = designFlow > 0 ? rows[i].value / designFlow : rows[i].value / 100;
                p.speedFraction = p.flowFraction > 0 ? driveSpeedFraction(p.flowFraction, staticHeadShare) : 0;
                p.speedKnown = true;
                finish(rows[i], p);
            }
        }
    }

    void value(const TrendRow &row, TrendPoint &p)
    {
        const TrendMachine *machine = m_settings.machine.get();
        p.speedKnown = true;
        if (m_settings.read.valueKind == TrendValueKind::Speed) {
            p.speedFraction = m_settings.ratedHz > 0 ? row.value / m_settings.ratedHz : row.value / 100;
            if (machine) {
                const TrendFlowAtSpeed f = machine->flowAtSpeed(p.speedFraction);
                p.flowFraction = f.flowFraction;
                m_result.offCurveRows += f.onCurve ? 0 : 1;
            } else {
                p.flowFraction = flowFractionAtSpeed(p.speedFraction, m_settings.staticHeadShare);
            }
        } else {
            p.flowFraction = m_settings.designFlow > 0 ? row.value / m_settings.designFlow : row.value / 100;
            if (machine) {
                const std::optional<double> n = machine->speedAtFlow(p.flowFraction);
                p.speedFraction = n.value_or(0);
                p.speedKnown = n.has_value();
                m_result.offCurveRows += n ? 0 : 1;
            } else {
                p.speedFraction = p.flowFraction > 0 ? driveSpeedFraction(p.flowFraction, m_settings.staticHeadShare) : 0;
            }
        }
        finish(row, p);
    }

    static void finish(const TrendRow &row, TrendPoint &p)
    {
        p.ms = row.time.ms;
        p.timeHasOffset = row.time.hasOffset;
        p.timeHour = static_cast<std::int8_t>(row.time.hourOfDay);
        p.step = trendStepOf(p.flowFraction);
        p.aboveRange = trendAboveRange(p.flowFraction);
        p.hasPower = row.hasPower;
        p.powerKw = row.powerKw;
    }

    const TrendSettings &m_settings;
    TrendResult &m_result;
    std::int64_t m_shiftMs = 0;
    std::optional<std::int64_t> m_last; // the row before
    std::int64_t m_latest = 0;          // the latest time so far: a clock change only ends an ordered run
    bool m_lastHadOffset = false;
    int m_lastHour = 0;
};

enum class Pass { Done, Unsorted, Cancelled, Failed };

struct Statistics
{
    CubicFitSums fit;
    CalibrationSums calibration;
    std::int64_t unmodelled = 0;
    TrendProfile profile;
};

// Hears every row the binning keeps, in time order.
struct StatisticsOf
{
    Statistics &stats;
    const TrendSettings &settings;

    [[gnu::always_inline]] void operator()(const TrendPoint &p) const
    {
        stats.profile.add(p.ms,
                          (settings.read.valueKind == TrendValueKind::Speed ? p.speedFraction : p.flowFraction) * 100);
        if (p.step == TrendOffStep || !p.hasPower)
            return;
        if (p.speedKnown)
            stats.fit.add(p.speedFraction, p.powerKw);
        if (!settings.modelGridKw)
            return;
        if (const std::optional<double> model = settings.modelGridKw(p.flowFraction))
            stats.calibration.add(p.powerKw, *model);
        else
            ++stats.unmodelled;
    }
};

// Hands every row the reader gives, as a point beside its row, to `visit` in file order; the rows
// are read on the second core meanwhile. `visit` returns a pass other than Done to stop there; the
// progress (scaled by `share`) is asked every 65,536 rows whether to go on.
template<typename Visit>
Pass eachPoint(TrendReader &reader, PointSource &source, const TrendProgress &progress, double share, Visit visit)
{
    TrendRowStream stream(reader, source.valuesOnReading());
    std::vector<TrendPoint> made; // for the points the stream does not make
    std::int64_t rows = 0;
    for (TrendRowBlock block = stream.nextBlock(); !block.rows.empty(); block = stream.nextBlock()) {
        const bool valued = !block.points.empty();
        if (!valued)
            made.resize(block.rows.size());
        const std::span<TrendPoint> points = valued ? block.points : std::span<TrendPoint>(made);
        source.points(block.rows, points, valued);
        for (std::size_t i = 0; i < block.rows.size(); ++i) {
            if (const Pass stop = visit(points[i], block.rows[i]); stop != Pass::Done)
                return stop;
            if (progress && (++rows & 0xFFFF) == 0 && !progress(stream.progress() * share))
                return Pass::Cancelled;
        }
    }
    stream.stop();
    return Pass::Done;
}

// Streams the rows straight into the binning; stops at the first row earlier than the one before.
Pass streamSorted(TrendReader &reader, PointSource &source, TrendBinner &binner, const StatisticsOf &kept,
                  const TrendProgress &progress)
{
    std::optional<std::int64_t> last;
    const Pass pass = eachPoint(reader, source, progress, 1, [&](const TrendPoint &p, const TrendRow &) {
        if (last && p.ms < *last)
            return Pass::Unsorted;
        last = p.ms;
        binner.add(p, kept);
        return Pass::Done;
    });
    if (pass != Pass::Done)
        return pass;
    return reader.error().isEmpty() ? Pass::Done : Pass::Failed;
}

// Reads every row, sorts them by time (rows of one time keep their file order) in bounded memory
// and bins them. Reading is the first half of the progress, the merge the second.
Pass sortThenBin(TrendReader &reader, PointSource &source, TrendBinner &binner, const StatisticsOf &kept,
                 const TrendProgress &progress, const TrendSortSpace &space, std::int64_t &unsorted, QString &error)
{
    TrendSorter sorter(space);
    std::optional<std::int64_t> last;
    const Pass read = eachPoint(reader, source, progress, 0.5, [&](const TrendPoint &p, const TrendRow &row) {
        if (last && p.ms < *last)
            ++unsorted;
        last = p.ms;
        if (sorter.add(p, row.line))
            return Pass::Done;
        error = sorter.error();
        return Pass::Failed;
    });
    if (read != Pass::Done)
        return read;
    if (!reader.error().isEmpty()) {
        error = reader.error();
        return Pass::Failed;
    }
    const auto merged = [&progress](double done) { return !progress || progress(0.5 + done / 2); };
    if (sorter.finish([&binner, &kept](const TrendPoint &p) { binner.add(p, kept); }, merged))
        return Pass::Done;
    if (sorter.error().isEmpty())
        return Pass::Cancelled;
    error = sorter.error();
    return Pass::Failed;
}

// "1 row was" or "2 rows were": the count with the words of one or of many.
QString counted(std::int64_t n, const char *one, const char *many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

// "line 5" or "lines 5, 9": the lines listed, "…" after them when more were bad than listed.
QString linesListed(const std::vector<std::int64_t> &lines, std::int64_t bad)
{
    QStringList texts;
    for (std::int64_t line : lines)
        texts << QString::number(line);
    return QLatin1String(lines.size() == 1 ? "line " : "lines ") + texts.join(QStringLiteral(", "))
           + (bad > static_cast<std::int64_t>(lines.size()) ? QStringLiteral(", …") : QString());
}

void describe(TrendResult &r)
{
    const TrendBins &b = r.bins;
    if (r.unsortedRows > 0)
        r.messages << counted(r.unsortedRows, "row was", "rows were")
                          + QStringLiteral(" out of time order: the rows were sorted by time");
    if (b.duplicates > 0)
        r.messages << counted(b.duplicates, "row", "rows")
                          + QStringLiteral(" repeated the time of the row before: the later row of each time was kept");
    if (r.badRows > 0)
        r.messages << counted(r.badRows, "row", "rows")
                          + QStringLiteral(" could not be read (unreadable time or number, or an empty value) and %1 "
                                           "left out: %2")
                                .arg(QLatin1String(r.badRows == 1 ? "was" : "were"), linesListed(r.badLines, r.badRows));
    if (b.gapCount > 0)
        r.messages << (b.gapCount == 1
                           ? QStringLiteral("1 gap longer than 3 × the median interval (%1 h) was not counted")
                                 .arg(b.gapHours, 0, 'f', 2)
                           : QStringLiteral(
                                 "%1 gaps longer than 3 × the median interval (%2 h in all) were not counted")
                                 .arg(b.gapCount)
                                 .arg(b.gapHours, 0, 'f', 2));
    if (b.aboveRange > 0)
        r.messages << counted(b.aboveRange, "row above 105 % flow was", "rows above 105 % flow were")
                          + QStringLiteral(" counted at 100 %");
    if (r.offCurveRows > 0)
        r.messages << counted(r.offCurveRows, "row lies", "rows lie")
                          + QStringLiteral(" beyond the maker's curve: %1 flow was taken at the curve's nearest end, "
                                           "or, for a flow with no speed on it, left out of the fit")
                                .arg(QLatin1String(r.offCurveRows == 1 ? "its" : "their"));
    if (r.unmodelledRunning > 0)
        r.messages << counted(r.unmodelledRunning, "running row has", "running rows have")
                          + QStringLiteral(" no point on the maker's curve: left out of the comparison with the model");
    if (!r.duty)
        r.messages << QStringLiteral("the machine did not run in the trend: there is no duty cycle");
}

} // namespace

TrendResult AnalyzeTrend(QIODevice &device, const TrendSettings &settings, const TrendProgress &progress,
                         const TrendSortSpace &sortSpace)
{
    TrendResult result;
    const qint64 startAt = device.isSequential() ? 0 : device.pos();
    Statistics stats;
    auto reader = std::make_unique<TrendReader>(device, settings.read);
    if (!reader->start()) {
        result.error = reader->error();
        return result;
    }
    auto source = std::make_unique<PointSource>(settings, result);
    auto binner = std::make_unique<TrendBinner>();
    const StatisticsOf kept{stats, settings};
    Pass pass = streamSorted(*reader, *source, *binner, kept, progress);
    QString sortError;
    if (pass == Pass::Unsorted) {
        if (device.isSequential() || !device.seek(startAt)) {
            result.error = QStringLiteral(
                "the rows are out of time order and the trend cannot be read again to sort them");
            return result;
        }
        // Start over with everything the first pass counted forgotten.
        result = TrendResult{};
        stats = Statistics{};
        reader = std::make_unique<TrendReader>(device, settings.read);
        reader->start();
        source = std::make_unique<PointSource>(settings, result);
        binner = std::make_unique<TrendBinner>();
        pass = sortThenBin(*reader, *source, *binner, kept, progress, sortSpace, result.unsortedRows, sortError);
    }
    if (pass == Pass::Cancelled) {
        result.error = QStringLiteral("the reading was cancelled");
        return result;
    }
    if (pass == Pass::Failed) {
        result.error = sortError.isEmpty() ? reader->error() : sortError;
        return result;
    }
    result.badRows = reader->badRows();
    result.badLines = reader->badLines();
    const std::optional<TrendBins> bins = binner->finish(kept);
    if (!bins) {
        result.error = result.badRows > 0
                           ? QStringLiteral("the file has no usable row: %1 could not be read (%2)")
                                 .arg(counted(result.badRows, "row", "rows"),
                                      linesListed(result.badLines, result.badRows))
                           : QStringLiteral(
                               "the file has fewer than two rows of different times: no interval to count");
        return result;
    }
    result.bins = *bins;
    result.duty = largestRemainderDuty(result.bins.hours);
    result.annualRunningHours = annualRunningHours(result.bins.runningHours, result.bins.spanHours);
    result.schedule = nearestRunningSchedule(result.annualRunningHours);
    result.fit = stats.fit.result();
    result.calibration = stats.calibration.result();
    result.unmodelledRunning = stats.unmodelled;
    std::vector<std::pair<std::int64_t, std::int64_t>> gaps;
    for (const TrendGap &g : result.bins.gaps)
        gaps.push_back({g.startMs, g.startMs + static_cast<std::int64_t>(std::llround(g.hours * MsPerHour))});
    result.profile = stats.profile.spans(result.bins.firstMs, result.bins.endMs, TrendProfileSpans, gaps);
    describe(result);
    if (reader->badRows() >= 0 && settings.read.powerColumn.size() > 0 && !result.fit)
        result.messages << QStringLiteral("the power column gives no fit: it needs three running rows at two "
                                          "different speeds at least");
    return result;
}

void useTrendMachine(TrendSettings &settings, std::shared_ptr<const TrendMachine> machine)
{
    settings.staticHeadShare = machine->inputs().staticHeadShare;
    settings.modelGridKw = [machine](double q) { return machine->gridKwAtFlow(q); };
    settings.machine = std::move(machine);
}

TrendResult AnalyzeTrendFile(const QString &path, const TrendSettings &settings, const TrendProgress &progress,
                             const TrendSortSpace &sortSpace)
{
    QFile file(path);
    const QString failure = OpenInputFile(file);
    if (!failure.isEmpty()) {
        TrendResult result;
        result.error = QStringLiteral("the trend could not be opened: %1").arg(failure);
        return result;
    }
    return AnalyzeTrend(file, settings, progress, sortSpace);
}
