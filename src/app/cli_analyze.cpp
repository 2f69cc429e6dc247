#include "cli_analyze.h"

#include "cli_command.h"
#include "cli_engineeringfields.h"
#include "cli_estimate.h"
#include "cli_jsonwriter.h"
#include "cli_reviewer.h"
#include "data/csvfield.h"
#include "data/curvecsv.h"
#include "data/ratefile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cmath>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "engine/engineeringanalysis.h"
#include "engine/engineeringtexts.h"
#include "engine/referencecurves.h"
#include "engine/savingsrange.h"
#include "setup/options.h"

namespace {

enum class Output { Text, Json, Csv };

// More draws than this add nothing a reviewer reads and only take time.
constexpr int MaxDraws = 1000000;

struct AnalyzeArguments
{
    Output output = Output::Text;
    bool strict = false;                                       // any message of reading a file fails it
    std::vector<std::pair<EngineeringKey, QString>> overrides; // value texts, checked
    std::optional<SavingsRangeSettings> range;                 // --montecarlo [N] [--stream S]
    std::optional<CurveCsv> curve;                             // --curve FILE.csv
    std::optional<RateFile> rate;                              // --tariff FILE.json
    QStringList rest;                                          // for the file arguments shared with the other commands
};

// --csv, --json, --strict and --set are taken here; files and --answer go on to the shared parser.
std::optional<AnalyzeArguments> parseAnalyzeArguments(const QStringList &arguments, CliContext &context)
{
    AnalyzeArguments parsed;
    bool json = false, csv = false, onlyFiles = false;
    std::optional<quint64> streamGiven;
    const QString setOption = QStringLiteral("--set");
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (onlyFiles) {
            parsed.rest << a;
            continue;
        }
        if (a == QLatin1String("--")) {
            onlyFiles = true;
            parsed.rest << a;
        } else if (a == QLatin1String("--csv")) {
            csv = true;
        } else if (a == QLatin1String("--json")) {
            json = true;
        } else if (a == QLatin1String("--strict")) {
            parsed.strict = true;
        } else if (a == QLatin1String("--montecarlo")) {
            parsed.range = parsed.range.value_or(SavingsRangeSettings());
            // The number of draws is optional: taken when the next argument is one.
            bool isNumber = false;
            const int draws = i + 1 < arguments.size() ? arguments[i + 1].toInt(&isNumber) : 0;
            if (isNumber) {
                if (draws < 1 || draws > MaxDraws) {
                    cliUsageError(context, QStringLiteral("--montecarlo takes 1 to %1 draws").arg(MaxDraws));
                    return std::nullopt;
                }
                parsed.range->draws = draws;
                ++i;
            }
        } else if (a == QLatin1String("--stream")) {
            bool ok = false;
            const quint64 stream = i + 1 < arguments.size() ? arguments[i + 1].toULongLong(&ok) : 0;
            if (!ok || stream > LargestStream) {
                cliUsageError(context, QStringLiteral("--stream takes a whole number from 0 to %1").arg(LargestStream));
                return std::nullopt;
            }
            streamGiven = stream;
            ++i;
        } else if (a == QLatin1String("--curve") || a.startsWith(QLatin1String("--curve="))) {
            QString path = a.mid(8);
            if (a == QLatin1String("--curve"))
                path = i + 1 < arguments.size() ? arguments[++i] : QString();
            if (path.isEmpty()) {
                cliUsageError(context, QStringLiteral("--curve takes a CSV file of the data sheet's points"));
                return std::nullopt;
            }
            parsed.curve = ReadCurveCsvFile(path);
            if (!parsed.curve->error.isEmpty()) {
                cliUsageError(context, parsed.curve->error);
                return std::nullopt;
            }
        } else if (a == QLatin1String("--tariff") || a.startsWith(QLatin1String("--tariff="))) {
            QString path = a.mid(9);
            if (a == QLatin1String("--tariff"))
                path = i + 1 < arguments.size() ? arguments[++i] : QString();
            if (path.isEmpty()) {
                cliUsageError(context, QStringLiteral("--tariff takes a rate database's JSON export of one rate"));
                return std::nullopt;
            }
            // A file that gives no rate fails the run (status 1) before any figure.
            parsed.rate = ReadRateFile(path);
        } else if (a == setOption || a.startsWith(setOption + QLatin1Char('='))) {
            QString assignment;
            if (a != setOption)
                assignment = a.mid(setOption.size() + 1);
            else if (i + 1 < arguments.size())
                assignment = arguments[++i];
            QString error;
            const auto set = parseEngineeringAssignment(assignment, &error);
            if (!set) {
                cliUsageError(context, error);
                return std::nullopt;
            }
            parsed.overrides.push_back(*set);
        } else {
            parsed.rest << a;
        }
    }
    if (json && csv) {
        cliUsageError(context, QStringLiteral("--json and --csv exclude each other"));
        return std::nullopt;
    }
    if (streamGiven && !parsed.range) {
        cliUsageError(context, QStringLiteral("--stream goes with --montecarlo"));
        return std::nullopt;
    }
    if (streamGiven)
        parsed.range->stream = *streamGiven;
    parsed.output = json ? Output::Json : csv ? Output::Csv : Output::Text;
    return parsed;
}

// One file: the standard estimate's reading, then the analysis.
struct FileAnalysis
{
    const FileEstimate &estimate;
    std::optional<EngineeringAnalysis> analysis;
    std::optional<SavingsRange> range;

    const EngineeringInputs &inputs() const { return analysis->inputs; }
    const EngineeringResults &results() const { return analysis->results; }
};

constexpr double SecondsPerHour = 3600;

// The methods that run on a maker's curve; no control, the inlet vane and custom methods do not.
bool runsOnCurve(EngineeringMethod method)
{
    return method == EngineeringMethod::Drive || method == EngineeringMethod::Damper
           || method == EngineeringMethod::Valve;
}

// The flags of a step as the JSON names them.
QStringList stepFlagNames(const EngineeringStep &st)
{
    QStringList flags;
    const std::pair<bool, const char *> named[] = {{st.outsidePreferredRegion, "outside_por"},
                                                   {st.belowMinimumSpeed, "below_min_speed"},
                                                   {st.outsideCurve, "outside_curve"},
                                                   {st.beyondMachine, "beyond_machine"}};
    for (const auto &[on, name] : named)
        if (on)
            flags << QLatin1String(name);
    return flags;
}

// A figure of a step that was run; null where it was not (no duty, or refused).
void stepFigure(JsonWriter &w, const char *name, const EngineeringStep &st, double v)
{
    w.key(QLatin1StringView(name));
    if (st.evaluated)
        w.number(v);
    else
        w.null();
}

void numberMember(JsonWriter &w, const char *name, double v)
{
    w.key(QLatin1StringView(name));
    w.number(v);
}

// Where a step runs on a data-sheet curve: head (m or Pa), flow per machine (m³/h), machines
// running, efficiency (%), flags; speed in rpm when the rated speed is given.
void writeCurveStep(JsonWriter &w, const EngineeringStep &st, const DatasheetInputs &sheet)
{
    if (sheet.ratedRpm > 0)
        stepFigure(w, "speed_rpm", st, st.speedFraction * sheet.ratedRpm);
    stepFigure(w, "head", st, st.head);
    stepFigure(w, "flow_per_unit", st, st.flowPerUnitM3s * SecondsPerHour);
    stepFigure(w, "units_running", st, st.unitsRunning);
    stepFigure(w, "efficiency", st, st.efficiency * 100);
    w.key(QLatin1StringView("flags"));
    w.beginArray();
    for (const QString &flag : stepFlagNames(st))
        w.string(flag);
    w.endArray();
}

// The twelve monthly bills as the utility sends them.
void writeBills(JsonWriter &w, const EngineeringMethodResult &m)
{
    w.beginArray();
    for (int j = 0; j < TariffMonths; ++j) {
        const MonthlyBill &b = m.bills[static_cast<size_t>(j)];
        w.beginObject();
        numberMember(w, "demand_cost", b.demandCost);
        numberMember(w, "energy_cost", b.energyCost);
        numberMember(w, "fixed_cost", b.fixedCost);
        numberMember(w, "month", j + 1);
        numberMember(w, "total", b.total());
        w.endObject();
    }
    w.endArray();
}

void writeMethod(JsonWriter &w, const EngineeringMethodResult &m, const EngineeringInputs &in, bool refused)
{
    w.beginObject();
    // A refused analysis has no totals: they would rest on invented numbers.
    const auto total = [&](const char *name, double v) {
        w.key(QLatin1StringView(name));
        if (refused)
            w.null();
        else
            w.number(v);
    };
    total("bill", m.billCost);
    w.key(QLatin1StringView("bills"));
    if (refused)
        w.null();
    else
        writeBills(w, m);
    total("carbon_cost", m.carbonCost);
    total("co2_t", m.co2Tonnes);
    w.key(QLatin1StringView("comparison_doubtful"));
    w.boolean(m.comparisonDoubtful);
    total("demand_cost", m.demandCost);
    total("energy_cost", m.energyCost);
    total("fixed_cost", m.fixedCost);
    total("kwh", m.kwh);
    w.key(QLatin1StringView("method"));
    w.string(QLatin1StringView(engineeringMethodKey(m.method)));
    total("peak_kw", m.peakKw);
    w.key(QLatin1StringView("steps"));
    w.beginArray();
    for (const EngineeringStep &st : m.steps) {
        w.beginObject();
        stepFigure(w, "drive_loss_kw", st, st.driveLossKw);
        numberMember(w, "flow", st.flowPercent);
        stepFigure(w, "grid_kw", st, st.gridKw);
        numberMember(w, "hours", st.hours);
        stepFigure(w, "input_kw", st, st.inputKw);
        w.key(QLatin1StringView("outside_bep"));
        w.boolean(st.outsidePreferredRegion);
        stepFigure(w, "shaft_kw", st, st.shaftKw);
        stepFigure(w, "speed", st, st.speedFraction);
        if (in.datasheet)
            writeCurveStep(w, st, *in.datasheet);
        w.endObject();
    }
    w.endArray();
    w.key(QLatin1StringView("title"));
    w.string(in.title(m.method));
    total("total_cost", m.totalCost);
    w.endObject();
}

void writeVersus(JsonWriter &w, const EngineeringComparison &c)
{
    w.beginObject();
    numberMember(w, "annual_savings", c.annualSavings);
    numberMember(w, "co2_t_saved", c.co2TonnesSaved);
    numberMember(w, "demand_savings", c.demandSavings);
    numberMember(w, "energy_savings", c.energySavings);
    numberMember(w, "kwh_saved", c.kwhSaved);
    w.key(QLatin1StringView("method"));
    w.string(QLatin1StringView(engineeringMethodKey(c.method)));
    numberMember(w, "npv", c.netPresentValue);
    for (const EngineeringFigureField &f : engineeringFigureFields())
        writeFigureJson(w, f.jsonName, c.*f.figure);
    w.endObject();
}

void writeMessages(JsonWriter &w, const FileAnalysis &f)
{
    w.beginArray();
    for (const auto &m : f.estimate.messages)
        w.string(CliMessageService::oneLine(m.text));
    if (f.analysis)
        for (const QString &refusal : f.results().refusals)
            w.string(refusal);
    w.endArray();
}

// One file's line of the JSON output.
void writeFileJson(JsonWriter &w, const FileAnalysis &f)
{
    w.beginObject();
    const QString app = applicationText(f.estimate.project.application);
    w.key(QLatin1StringView("application"));
    if (app.isEmpty())
        w.null();
    else
        w.string(app);
    if (!f.estimate.error.isEmpty()) {
        w.key(QLatin1StringView("error"));
        w.string(f.estimate.error);
    }
    w.key(QLatin1StringView("file"));
    w.string(f.estimate.path);
    w.key(QLatin1StringView("messages"));
    writeMessages(w, f);
    if (!f.analysis) {
        w.endObject();
        return;
    }
    w.key(QLatin1StringView("inputs"));
    w.json(engineeringInputsJson(f.analysis->settings));
    // The sources in effect: a class without a published value, or declared losses without their
    // points, leave the nameplate and the generic table in use.
    numberMember(w, "motor_efficiency_rated", f.inputs().motorEfficiency);
    w.key(QLatin1StringView("motor_source"));
    w.string(QLatin1StringView(motorSourceKey(f.inputs())));
    w.key(QLatin1StringView("drive_source"));
    w.string(QLatin1StringView(driveSourceKey(f.inputs())));
    // What the figures assume and where an input fell back, as the window and the report say it.
    w.key(QLatin1StringView("notes"));
    w.beginArray();
    for (const QString &note : engineeringNotes(*f.analysis))
        w.string(note);
    w.endArray();
    const std::optional<int> peak = f.results().peakStep;
    w.key(QLatin1StringView("peak_flow_used_pct"));
    if (peak)
        w.number((FlowStepCount - *peak) * 10);
    else
        w.null();
    if (const std::optional<CurveSummary> &curve = f.results().curve) {
        w.key(QLatin1StringView("curve"));
        w.beginObject();
        numberMember(w, "design_load", curve->designLoad);
        numberMember(w, "eta_bep", curve->bepEfficiency * 100);
        numberMember(w, "q_bep", curve->bepFlowM3s * SecondsPerHour);
        w.endObject();
    }
    w.key(QLatin1StringView("methods"));
    w.beginArray();
    for (const EngineeringMethodResult &m : f.results().methods)
        writeMethod(w, m, f.inputs(), f.results().refused());
    w.endArray();
    w.key(QLatin1StringView("versus"));
    w.beginArray();
    for (const EngineeringComparison &c : f.results().versus)
        writeVersus(w, c);
    w.endArray();
    w.key(QLatin1StringView("reference"));
    w.json(referenceJson(f.analysis->reference));
    w.key(QLatin1StringView("sources"));
    w.json(inputSourcesJson(f.analysis->settings));
    w.key(QLatin1StringView("checklist"));
    w.json(checklistJson(f.analysis->checklist));
    if (f.range) {
        w.key(QLatin1StringView("montecarlo"));
        w.json(savingsRangeJson(*f.range));
    }
    w.endObject();
}

// A figure to what it means, as the text output rounds it (cents, 0.1 kWh, 0.001 t); never "-0".
QString number(double v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return QString::number(std::round(v * scale) / scale + 0.0, 'f', decimals);
}
QString money(double v) { return number(v, 2); }

const char *const MethodColumns = "file,application,method,title,kwh,peak_kw,energy_cost,demand_cost,fixed_cost,bill,"
                                  "co2_t,carbon_cost,total_cost,annual_savings,energy_savings,demand_savings,kwh_saved,co2_t_saved,npv";

// A maker's curve in the CSV: the file's best-efficiency point and design load, then per step (100 %
// flow first) where the machines run, named as the JSON names them with the step's flow after. They
// come after every other column, so a reader of the generic columns meets those unchanged.
const char *const CurveStepColumns[] = {"head", "flow_per_unit", "units_running", "efficiency", "flags"};

QStringList curveCsvColumns()
{
    QStringList columns{QStringLiteral("curve_q_bep"), QStringLiteral("curve_eta_bep"),
                        QStringLiteral("curve_design_load")};
    for (int i = 0; i < FlowStepCount; ++i)
        for (const char *name : CurveStepColumns)
            columns << QStringLiteral("%1_%2").arg(QLatin1String(name)).arg((FlowStepCount - i) * 10);
    return columns;
}

QString csvHeader()
{
    QStringList columns = QString::fromLatin1(MethodColumns).split(QLatin1Char(','));
    for (const EngineeringFigureField &f : engineeringFigureFields())
        columns << QLatin1String(f.csvColumn);
    columns << engineeringInputsCsvColumns() << QStringLiteral("messages") << curveCsvColumns();
    return columns.join(QLatin1Char(','));
}

QString messagesCsv(const FileEstimate &f)
{
    QStringList texts;
    for (const auto &m : f.messages)
        texts << CliMessageService::oneLine(m.text);
    return csvField(texts.join(QStringLiteral("; ")));
}

// Empty for the generic curve, and a step's cells for a step not run or a method off the curve.
QStringList curveCsvCells(const FileAnalysis &f, const EngineeringMethodResult &m)
{
    const qsizetype count = 3 + FlowStepCount * static_cast<qsizetype>(std::size(CurveStepColumns));
    const std::optional<CurveSummary> &curve = f.results().curve;
    if (!f.inputs().datasheet || !curve)
        return QStringList(count, QString());
    QStringList cells{number(curve->bepFlowM3s * SecondsPerHour, 2), number(curve->bepEfficiency * 100, 2),
                      number(curve->designLoad, 4)};
    for (const EngineeringStep &st : m.steps) {
        if (!runsOnCurve(m.method) || !st.evaluated) {
            cells << QString() << QString() << QString() << QString() << QString();
            continue;
        }
        cells << number(st.head, 2) << number(st.flowPerUnitM3s * SecondsPerHour, 2) << QString::number(st.unitsRunning)
              << number(st.efficiency * 100, 2) << csvField(stepFlagNames(st).join(QLatin1Char(';')));
    }
    return cells;
}

void printCsv(QTextStream &out, const FileAnalysis &f)
{
    if (!f.analysis || f.results().refused())
        return;
    const QStringList inputs = engineeringInputsCsvCells(f.analysis->settings);
    for (const EngineeringMethodResult &m : f.results().methods) {
        QStringList row{csvField(f.estimate.path),
                        applicationText(f.estimate.project.application),
                        QLatin1String(engineeringMethodKey(m.method)),
                        csvField(f.inputs().title(m.method)),
                        number(m.kwh, 1),
                        number(m.peakKw, 2),
                        money(m.energyCost),
                        money(m.demandCost),
                        money(m.fixedCost),
                        money(m.billCost),
                        number(m.co2Tonnes, 3),
                        money(m.carbonCost),
                        money(m.totalCost)};
        const EngineeringComparison *c = nullptr;
        for (const EngineeringComparison &v : f.results().versus)
            if (v.method == m.method)
                c = &v;
        // The drive is not compared with itself: its comparison cells stay empty.
        row << (c ? money(c->annualSavings) : QString()) << (c ? money(c->energySavings) : QString())
            << (c ? money(c->demandSavings) : QString()) << (c ? number(c->kwhSaved, 1) : QString())
            << (c ? number(c->co2TonnesSaved, 3) : QString()) << (c ? money(c->netPresentValue) : QString());
        // Paybacks, ratios and rates in % to two decimals, as the text gives them.
        for (const EngineeringFigureField &field : engineeringFigureFields())
            row << (c ? figureCliText(c->*field.figure, field.textScale, 2) : QString());
        row << inputs << messagesCsv(f.estimate) << curveCsvCells(f, m);
        out << row.join(QLatin1Char(',')) << '\n';
    }
}

// Right-justified cells, each after two blanks, so that no two figures ever run together.
QString columns(const QStringList &cells, std::initializer_list<int> widths)
{
    QString line;
    auto width = widths.begin();
    for (const QString &cell : cells) {
        line += QStringLiteral("  ") + cell.rightJustified(width != widths.end() ? *width : 0);
        if (width != widths.end())
            ++width;
    }
    return line;
}

QString fixed(double v, int decimals) { return QString::number(v + 0.0, 'f', decimals); }

// A step's table in the text: on a maker's curve also where the machines run, a step not run
// shows dashes.
const std::initializer_list<int> StepWidths{4, 10, 7, 9, 9, 9, 8, 11, 5, 6};

QStringList stepHead(const EngineeringInputs &in)
{
    QStringList head{QStringLiteral("Flow"),     QStringLiteral("hrs/year"), QStringLiteral("Speed %"),
                     QStringLiteral("Shaft kW"), QStringLiteral("Input kW"), QStringLiteral("Grid kW")};
    if (in.datasheet)
        head << (in.kind == ApplicationKind::Fan ? QStringLiteral("Pa") : QStringLiteral("Head m"))
             << QStringLiteral("m3/h each") << QStringLiteral("Units") << QStringLiteral("Eff %");
    return head;
}

QStringList stepCells(const EngineeringStep &st, const EngineeringInputs &in, bool onCurve)
{
    const auto figure = [&st](double v, int decimals) {
        return st.evaluated ? fixed(v, decimals) : QStringLiteral("\u2013");
    };
    QStringList cells{QString::number(st.flowPercent), fixed(st.hours, 1),    figure(st.speedFraction * 100, 1),
                      figure(st.shaftKw, 2),           figure(st.inputKw, 2), figure(st.gridKw, 2)};
    // Methods that do not run on the maker's curve (no control, inlet vane, custom) have no place on it.
    if (in.datasheet) {
        const QString none = QStringLiteral("\u2013");
        cells << (onCurve ? figure(st.head, 1) : none)
              << (onCurve ? figure(st.flowPerUnitM3s * SecondsPerHour, 1) : none)
              << (onCurve && st.evaluated ? QString::number(st.unitsRunning) : none)
              << (onCurve ? figure(st.efficiency * 100, 1) : none);
    }
    return cells;
}

QString stepFlags(const EngineeringStep &st)
{
    QString flags;
    const std::pair<bool, const char *> named[] = {{st.outsidePreferredRegion, "  outside preferred region"},
                                                   {st.belowMinimumSpeed, "  below minimum speed"},
                                                   {st.outsideCurve, "  outside the curve"},
                                                   {st.beyondMachine, "  beyond the machine"}};
    for (const auto &[on, text] : named)
        if (on)
            flags += QLatin1String(text);
    return flags;
}

void printText(QTextStream &out, const FileAnalysis &f)
{
    if (!f.analysis || f.results().refused())
        return;
    QStringList settings;
    for (int i = 0; i < EngineeringKeyCount; ++i) {
        const auto key = static_cast<EngineeringKey>(i);
        settings << QLatin1String(engineeringKeyInfo(key).name) + QLatin1Char('=')
                        + engineeringSettingText(f.analysis->settings, key);
    }
    out << "inputs: " << settings.join(QLatin1Char(' ')) << '\n';
    // The sources in effect, as the report's page gives them.
    out << motorSourceLine(f.inputs(), QChar()) << '\n' << driveSourceLine(f.inputs(), QChar()) << '\n';
    for (const QString &note : engineeringNotes(*f.analysis))
        out << "note: " << note << '\n';
    const std::optional<int> peak = f.results().peakStep;
    out << "tariff: " << tariffSummary(f.inputs().tariff) << '\n';
    out << "peak flow used: "
        << (peak ? QString::number((FlowStepCount - *peak) * 10) + QStringLiteral(" %") : QStringLiteral("none"))
        << '\n';
    for (const EngineeringMethodResult &m : f.results().methods) {
        out << '\n'
            << engineeringMethodKey(m.method) << ": " << f.inputs().title(m.method)
            << (m.comparisonDoubtful ? "  (comparison doubtful: its table knows no static head)" : "") << '\n'
            << "  kWh " << fixed(m.kwh, 0) << "  peak kW " << fixed(m.peakKw, 2) << "  energy $"
            << fixed(m.energyCost, 2) << "  demand $" << fixed(m.demandCost, 2) << "  fixed $" << fixed(m.fixedCost, 2)
            << "  bill $" << fixed(m.billCost, 2) << "  CO2 t " << fixed(m.co2Tonnes, 2)
            << "  carbon $" << fixed(m.carbonCost, 2) << "  total $" << fixed(m.totalCost, 2) << '\n'
            << columns(stepHead(f.inputs()), StepWidths) << '\n';
        const bool onCurve = runsOnCurve(m.method);
        for (const EngineeringStep &st : m.steps)
            out << columns(stepCells(st, f.inputs(), onCurve), StepWidths) << stepFlags(st) << '\n';
    }
    out << '\n'
        << "reference: " << referenceNote(f.analysis->reference, QChar()) << " (" << f.analysis->reference.source
        << ")\n";
    if (!f.analysis->checklist.empty())
        out << "causes of overstated savings: " << overstatementChecklistLine(f.analysis->checklist) << '\n';
    QStringList head{QStringLiteral("drive versus"), QStringLiteral("Savings $/yr"), QStringLiteral("kWh saved"),
                     QStringLiteral("CO2 t saved"), QStringLiteral("NPV $")};
    for (const EngineeringFigureField &field : engineeringFigureFields())
        head << QLatin1String(field.textTitle);
    const std::initializer_list<int> widths{12, 13, 11, 11, 13, 8, 13, 8, 8, 6, 8, 9};
    out << '\n' << columns(head, widths).mid(2) << '\n';
    for (const EngineeringComparison &c : f.results().versus) {
        QStringList row{QString::fromLatin1(engineeringMethodKey(c.method)).leftJustified(12), fixed(c.annualSavings, 2),
                        fixed(c.kwhSaved, 0), fixed(c.co2TonnesSaved, 2), fixed(c.netPresentValue, 2)};
        for (const EngineeringFigureField &field : engineeringFigureFields())
            row << figureCliText(c.*field.figure, field.textScale, 2);
        out << columns(row, widths).mid(2) << '\n';
    }
    if (f.range) {
        out << '\n' << "savings range: " << f.range->draws << " draws, stream " << f.range->stream << '\n';
        const std::initializer_list<int> rangeWidths{12, 13, 13, 13, 13, 13, 13, 9};
        out << columns({QStringLiteral("drive versus"), QStringLiteral("Savings P10"), QStringLiteral("P50"),
                        QStringLiteral("P90"), QStringLiteral("NPV P10"), QStringLiteral("P50"), QStringLiteral("P90"),
                        QStringLiteral("P(NPV>0)")},
                       rangeWidths)
                   .mid(2)
            << '\n';
        for (const SavingsRangeVersus &v : f.range->versus)
            out << columns({QString::fromLatin1(engineeringMethodKey(v.method)).leftJustified(12), fixed(v.savings.p10, 2),
                            fixed(v.savings.p50, 2), fixed(v.savings.p90, 2), fixed(v.npv.p10, 2), fixed(v.npv.p50, 2),
                            fixed(v.npv.p90, 2), fixed(v.probabilityNpvPositive, 3)},
                           rangeWidths)
                       .mid(2)
                << '\n';
    }
}

} // namespace

int runAnalyze(const QStringList &arguments, CliContext &context)
{
    const auto analyzeArgs = parseAnalyzeArguments(arguments, context);
    if (!analyzeArgs)
        return CliUsage;
    const auto parsed = parseFileArguments(analyzeArgs->rest, false, context);
    if (!parsed)
        return CliUsage;
    const Output output = analyzeArgs->output;

    if (analyzeArgs->rate && !analyzeArgs->rate->error.isEmpty()) {
        context.err << "pelnix-cli: " << analyzeArgs->rate->error << '\n';
        return CliFailed;
    }
    if (analyzeArgs->rate && output == Output::Text)
        for (const QString &note : analyzeArgs->rate->notes)
            context.err << "pelnix-cli: " << note << '\n';
    const ProgramOptions options = LoadCliOptions(context);
    if (output == Output::Csv)
        context.out << csvHeader() << '\n';
    bool messaged = false;
    QByteArray line; // one file's JSON, its memory used again for the next
    const int status = estimateEachFile(*parsed, output == Output::Text, options, context, [&](FileEstimate &estimate) {
        FileAnalysis f{estimate, std::nullopt, std::nullopt};
        if (estimate.error.isEmpty()) {
            EngineeringSettings settings = estimate.project.model.engineering;
            if (const std::optional<CurveCsv> &curve = analyzeArgs->curve) {
                settings.set(EngineeringKey::Curve, 1);
                setEngineeringSetting(settings, EngineeringKey::CurvePoints, curve->points);
                settings.set(EngineeringKey::CurveKind, curve->power ? 1 : 0);
            }
            if (analyzeArgs->rate)
                applyRateFile(*analyzeArgs->rate, settings);
            for (const auto &[key, value] : analyzeArgs->overrides)
                setEngineeringSetting(settings, key, value);
            // The tornado is drawn in the window and the report only: none of its figures is printed here.
            f.analysis = AnalyzeEstimatedProject(estimate.kind, estimate.results, options, settings, TornadoRuns::No);
            if (analyzeArgs->range && !f.results().refused())
                f.range = DrawSavingsRange(f.analysis->inputs, *analyzeArgs->range);
            // A curve's head for a fan or a pressure for a pump is no curve of this machine.
            if (analyzeArgs->curve && analyzeArgs->curve->pressure != (estimate.kind == ApplicationKind::Fan))
                f.analysis->results.refusals.prepend(
                    estimate.kind == ApplicationKind::Fan
                        ? QStringLiteral("A fan's curve takes pressure_pa or pressure_inwg.")
                        : QStringLiteral("A pump's curve takes head_m or head_ft."));
            // Never figures on invented numbers: the file fails with what refused them.
            if (f.results().refused())
                estimate.error = f.results().refusals.join(QLatin1Char(' '));
        }
        // No silent default: what the reader said goes with the figures, and to stderr for text.
        messaged = messaged || !estimate.messages.empty();
        switch (output) {
        case Output::Json: {
            // Written as it is made: the bytes QJsonDocument gives, without building the document.
            line.clear();
            JsonWriter w(line);
            writeFileJson(w, f);
            line += '\n';
            context.out << line;
            break;
        }
        case Output::Csv: printCsv(context.out, f); break;
        case Output::Text:
            for (const auto &m : estimate.messages)
                context.err << "pelnix-cli: " << estimate.path << ": " << CliMessageService::oneLine(m.text) << '\n';
            printText(context.out, f);
            break;
        }
    });
    return status == CliOk && analyzeArgs->strict && messaged ? CliFailed : status;
}
