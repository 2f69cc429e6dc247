#include "cli_trend.h"

#include "cli_command.h"
#include "cli_estimate.h"
#include "cli_messages.h"
#include "cli_open.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <optional>

#include "data/projectfile.h"
#include "engine/engineeringanalysis.h"
#include "engine/trendanalysis.h"
#include "engine/trendproject.h"
#include "engine/trendsavings.h"
#include "setup/options.h"

namespace {

struct TrendArguments
{
    QString trendFile;
    TrendSettings settings;
    bool valueGiven = false;
    double confidence = 0.90;
    QString projectFile;
    bool apply = false;
    bool keepHours = false;
    std::optional<EngineeringMethod> baseline;
    bool json = false;
    bool answerCancel = false;
};

std::optional<double> positiveNumber(const QString &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) && v > 0 ? std::optional<double>(v) : std::nullopt;
}

std::optional<EngineeringMethod> methodNamed(const QString &key)
{
    for (int i = 0; i < EngineeringMethodCount; ++i) {
        const auto m = static_cast<EngineeringMethod>(i);
        if (key == QLatin1String(engineeringMethodKey(m)) && m != EngineeringMethod::Drive)
            return m;
    }
    return std::nullopt;
}

std::optional<TrendArguments> parseTrendArguments(const QStringList &arguments, CliContext &context)
{
    const auto usage = [&context](const QString &text) -> std::optional<TrendArguments> {
        cliUsageError(context, text);
        return std::nullopt;
    };
    TrendArguments a;
    bool onlyFiles = false;
    QStringList files;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (onlyFiles || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            files << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            onlyFiles = true;
            continue;
        }
        // Options with a value take it as the next argument or after "=".
        QString name = arg, value;
        const qsizetype equals = arg.indexOf(QLatin1Char('='));
        bool inlineValue = equals > 0;
        if (inlineValue) {
            name = arg.left(equals);
            value = arg.mid(equals + 1);
        }
        const auto takeValue = [&]() -> bool {
            if (inlineValue)
                return true;
            if (i + 1 >= arguments.size())
                return false;
            value = arguments[++i];
            return true;
        };
        const auto flag = [&](bool &target) -> bool {
            if (inlineValue)
                return false;
            target = true;
            return true;
        };
        if (name == QLatin1String("--json")) {
            if (!flag(a.json))
                return usage(QStringLiteral("--json takes no value"));
        } else if (name == QLatin1String("--apply")) {
            if (!flag(a.apply))
                return usage(QStringLiteral("--apply takes no value"));
        } else if (name == QLatin1String("--keep-hours")) {
            if (!flag(a.keepHours))
                return usage(QStringLiteral("--keep-hours takes no value"));
        } else if (!takeValue()) {
            return usage(QStringLiteral("%1 needs a value").arg(name));
        } else if (name == QLatin1String("--speed") || name == QLatin1String("--flow")) {
            if (a.valueGiven)
                return usage(QStringLiteral("give one of --speed and --flow"));
            a.valueGiven = true;
            a.settings.read.valueColumn = value;
            a.settings.read.valueKind = name == QLatin1String("--speed") ? TrendValueKind::Speed : TrendValueKind::Flow;
        } else if (name == QLatin1String("--power")) {
            a.settings.read.powerColumn = value;
        } else if (name == QLatin1String("--time")) {
            a.settings.read.timeColumn = value;
        } else if (name == QLatin1String("--time-format")) {
            a.settings.read.timeFormat = value;
        } else if (name == QLatin1String("--design-flow")) {
            const auto v = positiveNumber(value);
            if (!v)
                return usage(QStringLiteral("--design-flow takes a flow above 0"));
            a.settings.designFlow = *v;
        } else if (name == QLatin1String("--rated-hz")) {
            const auto v = positiveNumber(value);
            if (!v)
                return usage(QStringLiteral("--rated-hz takes a frequency above 0"));
            a.settings.ratedHz = *v;
        } else if (name == QLatin1String("--confidence")) {
            if (value != QLatin1String("68") && value != QLatin1String("80") && value != QLatin1String("90")
                && value != QLatin1String("95"))
                return usage(QStringLiteral("--confidence takes 68, 80, 90 or 95"));
            a.confidence = value.toDouble() / 100;
        } else if (name == QLatin1String("--project")) {
            a.projectFile = value;
        } else if (name == QLatin1String("--baseline")) {
            a.baseline = methodNamed(value);
            if (!a.baseline)
                return usage(
                    QStringLiteral("--baseline takes no_control, damper, inlet_vane, valve, custom1 or custom2"));
        } else if (name == QLatin1String("--delimiter")) {
            if (value == QLatin1String("comma"))
                a.settings.read.delimiter = ',';
            else if (value == QLatin1String("semicolon"))
                a.settings.read.delimiter = ';';
            else if (value == QLatin1String("tab"))
                a.settings.read.delimiter = '\t';
            else
                return usage(QStringLiteral("--delimiter takes comma, semicolon or tab"));
        } else if (name == QLatin1String("--decimal")) {
            if (value != QLatin1String("point") && value != QLatin1String("comma"))
                return usage(QStringLiteral("--decimal takes point or comma"));
            a.settings.read.decimalComma = value == QLatin1String("comma");
        } else if (name == QLatin1String("--answer")) {
            if (value != QLatin1String("ok") && value != QLatin1String("cancel"))
                return usage(QStringLiteral("--answer takes ok or cancel"));
            a.answerCancel = value == QLatin1String("cancel");
        } else {
            return usage(QStringLiteral("unknown option '%1'").arg(name));
        }
    }
    if (files.size() != 1)
        return usage(files.isEmpty() ? QStringLiteral("no trend file given") : QStringLiteral("give one trend file"));
    a.trendFile = files.first();
    if (!a.valueGiven)
        return usage(QStringLiteral("give the trend's value column with --speed COL or --flow COL"));
    if (a.settings.designFlow > 0 && a.settings.read.valueKind != TrendValueKind::Flow)
        return usage(QStringLiteral("--design-flow goes with --flow"));
    if (a.settings.ratedHz > 0 && a.settings.read.valueKind != TrendValueKind::Speed)
        return usage(QStringLiteral("--rated-hz goes with --speed"));
    if ((a.apply || a.baseline) && a.projectFile.isEmpty())
        return usage(QStringLiteral("--apply and --baseline go with --project"));
    if (a.keepHours && !a.apply)
        return usage(QStringLiteral("--keep-hours goes with --apply"));
    return a;
}

QString stepKey(int step)
{
    return step == TrendOffStep ? QStringLiteral("off") : QString::number((TrendStepCount - step) * 10);
}

QJsonValue numberOrNull(std::optional<double> v) { return v && std::isfinite(*v) ? QJsonValue(*v) : QJsonValue(); }

struct TrendOutcome
{
    const TrendArguments &args;
    const TrendResult &trend;
    std::optional<TrendSavings> savings;
    bool applied = false;
    QStringList messages; // the trend's and the project's
};

QJsonObject trendJson(const TrendOutcome &o)
{
    const TrendResult &r = o.trend;
    QJsonObject hours, duty;
    for (int step = 0; step <= TrendStepCount; ++step)
        hours.insert(stepKey(step), r.bins.hours[step]);
    if (r.duty)
        for (int step = 0; step < TrendStepCount; ++step)
            duty.insert(stepKey(step), (*r.duty)[step]);
    QJsonArray gaps, badLines, messages;
    for (const TrendGap &g : r.bins.gaps)
        gaps.append(QJsonObject{{QStringLiteral("start"), trendTimeText(g.startMs)}, {QStringLiteral("hours"), g.hours}});
    for (std::int64_t line : r.badLines)
        badLines.append(static_cast<double>(line));
    for (const QString &m : o.messages)
        messages.append(m);
    QJsonObject json{{QStringLiteral("file"), o.args.trendFile},
                     {QStringLiteral("hours"), hours},
                     {QStringLiteral("duty"), r.duty ? QJsonValue(duty) : QJsonValue()},
                     {QStringLiteral("running_hours"), r.bins.runningHours},
                     {QStringLiteral("span_hours"), r.bins.spanHours},
                     {QStringLiteral("annual_running_hours"), r.annualRunningHours},
                     {QStringLiteral("schedule"),
                      QJsonObject{{QStringLiteral("hours_per_day"), r.schedule.hoursPerDay},
                                  {QStringLiteral("days_per_week"), r.schedule.daysPerWeek},
                                  {QStringLiteral("weeks_per_year"), r.schedule.weeksPerYear},
                                  {QStringLiteral("annual_hours"), r.schedule.annualHours()}}},
                     {QStringLiteral("median_interval_hours"), static_cast<double>(r.bins.medianIntervalMs) / 3.6e6},
                     {QStringLiteral("gaps"), gaps},
                     {QStringLiteral("gap_count"), static_cast<double>(r.bins.gapCount)},
                     {QStringLiteral("bad_rows"), static_cast<double>(r.badRows)},
                     {QStringLiteral("bad_lines"), badLines},
                     {QStringLiteral("above_range"), static_cast<double>(r.bins.aboveRange)},
                     {QStringLiteral("messages"), messages}};
    if (!o.args.settings.read.powerColumn.isEmpty()) {
        json.insert(QStringLiteral("fit"),
                    r.fit ? QJsonValue(QJsonObject{{QStringLiteral("beta0"), r.fit->beta0},
                                                   {QStringLiteral("beta1"), r.fit->beta1},
                                                   {QStringLiteral("r2"), r.fit->r2},
                                                   {QStringLiteral("cv_rmse"), r.fit->cvRmse},
                                                   {QStringLiteral("nmbe"), r.fit->nmbe},
                                                   {QStringLiteral("rho"), r.fit->rho},
                                                   {QStringLiteral("n"), static_cast<double>(r.fit->n)},
                                                   {QStringLiteral("n_eff"), r.fit->nEff}})
                          : QJsonValue());
        if (!o.args.projectFile.isEmpty())
            json.insert(QStringLiteral("calibration"),
                        r.calibration
                            ? QJsonValue(QJsonObject{{QStringLiteral("n"), static_cast<double>(r.calibration->n)},
                                                     {QStringLiteral("nmbe"), r.calibration->nmbe},
                                                     {QStringLiteral("cv_rmse"), r.calibration->cvRmse},
                                                     {QStringLiteral("factor"), r.calibration->factor}})
                            : QJsonValue());
    }
    if (!o.args.projectFile.isEmpty()) {
        if (o.savings) {
            const TrendSavings &s = *o.savings;
            json.insert(QStringLiteral("savings"),
                        QJsonObject{{QStringLiteral("baseline_method"), QLatin1String(engineeringMethodKey(s.baseline))},
                                    {QStringLiteral("baseline_kwh"), s.baselineKwh},
                                    {QStringLiteral("drive_kwh"), s.driveKwh},
                                    {QStringLiteral("kwh_saved"), s.kwhSaved},
                                    {QStringLiteral("fraction"), s.fraction},
                                    {QStringLiteral("confidence"), s.confidence * 100},
                                    {QStringLiteral("t"), numberOrNull(s.t)},
                                    {QStringLiteral("m"), s.m},
                                    {QStringLiteral("uncertainty"), numberOrNull(s.uncertainty)}});
        } else {
            json.insert(QStringLiteral("savings"), QJsonValue());
        }
        json.insert(QStringLiteral("project"), o.args.projectFile);
        json.insert(QStringLiteral("applied"), o.applied);
    }
    return json;
}

QString fixed(double v, int decimals) { return QString::number(v + 0.0, 'f', decimals); }
QString percent(double fraction, int decimals) { return fixed(fraction * 100, decimals) + QStringLiteral(" %"); }

void printText(QTextStream &out, const TrendOutcome &o)
{
    const TrendResult &r = o.trend;
    out << "trend: " << o.args.trendFile << '\n'
        << "span: " << fixed(r.bins.spanHours, 2) << " h  running: " << fixed(r.bins.runningHours, 2)
        << " h  median interval: " << fixed(static_cast<double>(r.bins.medianIntervalMs) / 60000.0, 2) << " min\n"
        << "annual running hours: " << fixed(r.annualRunningHours, 1) << "  offered: " << r.schedule.hoursPerDay
        << " h/day, " << r.schedule.daysPerWeek << " days/week, " << r.schedule.weeksPerYear
        << " weeks/year = " << r.schedule.annualHours() << " h\n\n";
    double most = 0;
    for (double h : r.bins.hours)
        most = std::max(most, h);
    out << "Flow      Hours  Duty %\n";
    for (int step = 0; step <= TrendStepCount; ++step) {
        const double h = r.bins.hours[step];
        const int bar = most > 0 ? static_cast<int>(std::lround(h / most * 40)) : 0;
        const QString duty = step == TrendOffStep || !r.duty ? QString() : QString::number((*r.duty)[step]);
        QString line = stepKey(step).rightJustified(4) + fixed(h, 2).rightJustified(11) + duty.rightJustified(8)
                       + QStringLiteral("  ") + QString(bar, QLatin1Char('#'));
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        out << line << '\n';
    }
    out << '\n' << "gaps: " << r.bins.gapCount << " (" << fixed(r.bins.gapHours, 2) << " h)";
    for (const TrendGap &g : r.bins.gaps)
        out << "\n  " << trendTimeText(g.startMs) << "  " << fixed(g.hours, 2) << " h";
    out << "\nbad rows: " << r.badRows << "\nabove range: " << r.bins.aboveRange << '\n';
    if (!o.args.settings.read.powerColumn.isEmpty()) {
        if (r.fit)
            out << "fit: P = " << fixed(r.fit->beta0, 3) << " + " << fixed(r.fit->beta1, 3) << " x³ kW  R² "
                << fixed(r.fit->r2, 4) << "  CV(RMSE) " << percent(r.fit->cvRmse, 2) << "  NMBE "
                << percent(r.fit->nmbe, 2) << "  rho " << fixed(r.fit->rho, 3) << "  n " << r.fit->n << "  n' "
                << fixed(r.fit->nEff, 1) << '\n';
        else
            out << "fit: none\n";
        if (!o.args.projectFile.isEmpty()) {
            if (r.calibration) {
                const TrendCalibration &c = *r.calibration;
                const bool calibrated = std::abs(c.nmbe) <= 0.10 && c.cvRmse <= 0.30;
                out << "calibration: n " << c.n << "  NMBE " << percent(c.nmbe, 2) << "  CV(RMSE) "
                    << percent(c.cvRmse, 2)
                    << "  (Guideline 14 hourly limits: NMBE ±10 %, CV(RMSE) 30 %: " << (calibrated ? "met" : "not met")
                    << ")  factor " << fixed(c.factor, 4) << '\n';
            } else {
                out << "calibration: none\n";
            }
        }
    }
    if (o.savings) {
        const TrendSavings &s = *o.savings;
        out << "savings against " << engineeringMethodKey(s.baseline) << ": baseline " << fixed(s.baselineKwh, 0)
            << " kWh, drive " << fixed(s.driveKwh, 0) << " kWh, saved " << fixed(s.kwhSaved, 0) << " kWh ("
            << percent(s.fraction, 1) << ")";
        if (s.uncertainty)
            out << " ± " << fixed(*s.uncertainty * s.kwhSaved, 0) << " kWh (U " << percent(*s.uncertainty, 1) << " at "
                << fixed(s.confidence * 100, 0) << " %, t " << fixed(*s.t, 3) << ", m " << fixed(s.m, 0) << ")";
        out << '\n';
    }
    if (o.applied)
        out << "applied: " << (o.args.keepHours ? "the duty cycle" : "the duty cycle and the hours") << " written to "
            << o.args.projectFile << '\n';
}

} // namespace

int runTrend(const QStringList &arguments, CliContext &context)
{
    const auto parsed = parseTrendArguments(arguments, context);
    if (!parsed)
        return CliUsage;
    TrendArguments args = *parsed;
    const auto fail = [&context](const QString &file, const QString &text) {
        context.err << "pelnix-cli: " << file << ": " << text << '\n';
        return CliFailed;
    };

    CliProject project;
    std::shared_ptr<const TrendMachine> machine;
    ProgramOptions options;
    QStringList projectMessages;
    if (!args.projectFile.isEmpty()) {
        CliMessageService messages(nullptr, args.answerCancel);
        project = OpenCliProject(args.projectFile, messages);
        for (const auto &m : messages.shown())
            projectMessages << CliMessageService::oneLine(m.text);
        if (!project.opened)
            return fail(args.projectFile, projectMessages.isEmpty() ? QStringLiteral("the project file did not open")
                                                                    : projectMessages.join(QStringLiteral("; ")));
        options = LoadCliOptions(context);
        QString reason;
        machine = trendMachineOf(project.model, options, context.thousandSep, reason);
        // A maker's curve the model cannot use still takes the duty cycle, without the model's figures.
        if (!machine && !runsOnMakersCurve(project.model))
            return fail(args.projectFile, CliMessageService::oneLine(reason));
        if (machine)
            useTrendMachine(args.settings, machine);
        else
            projectMessages << CliMessageService::oneLine(reason) + QStringLiteral(" ") + TrendWithoutModelText;
    }

    const TrendResult trend = AnalyzeTrendFile(args.trendFile, args.settings);
    if (!trend.error.isEmpty())
        return fail(args.trendFile, trend.error);

    TrendOutcome outcome{args, trend, std::nullopt, false, projectMessages + trend.messages};
    if (!args.projectFile.isEmpty() && trend.duty) {
        ProjectModel withTrend = project.model;
        applyTrendToProject(withTrend, *trend.duty,
                            args.keepHours ? std::nullopt : std::optional<RunningSchedule>(trend.schedule));
        if (machine) {
            const ProjectTrendSavings found = trendSavingsOfProject(withTrend, *machine, trend, args.baseline,
                                                                    args.confidence, options, context.thousandSep);
            if (found.baselineMissing)
                return fail(args.projectFile, found.problem);
            if (!found.problem.isEmpty())
                outcome.messages << CliMessageService::oneLine(found.problem);
            outcome.savings = found.savings;
            if (outcome.savings)
                outcome.messages << outcome.savings->messages;
        }
        if (args.apply) {
            withTrend.measured = trendSummaryOf(args.trendFile, args.settings, trend, outcome.savings);
            const ProjectWriteResult written = WriteProjectFile(args.projectFile, withTrend.applicationName,
                                                                withTrend.parameters, withTrend.texts,
                                                                ProjectWriteMode::Replace, withTrend.engineering,
                                                                withTrend.measured);
            if (!written.ok)
                return fail(args.projectFile, QStringLiteral("the project was not written: %1").arg(written.errorText));
            outcome.applied = true;
        }
    } else if (args.apply) {
        return fail(args.projectFile, QStringLiteral("the trend gives no duty cycle: nothing was written"));
    }

    if (args.json) {
        context.out << QJsonDocument(trendJson(outcome)).toJson(QJsonDocument::Compact) << '\n';
    } else {
        for (const QString &m : outcome.messages)
            context.err << "pelnix-cli: " << args.trendFile << ": " << m << '\n';
        printText(context.out, outcome);
    }
    return CliOk;
}
