#include "cli_analyze.h"

#include "cli_command.h"
#include "data/csvfield.h"
#include "cli_estimate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/engineeringinputs.h"
#include "engine/engineeringmodel.h"
#include "setup/options.h"

namespace {

enum class Output { Text, Json, Csv };

struct AnalyzeArguments
{
    Output output = Output::Text;
    std::vector<std::pair<EngineeringKey, double>> overrides;
    QStringList rest; // for the file arguments shared with the other commands
};

// --csv, --json and --set are taken here; files and --answer go on to the shared parser.
std::optional<AnalyzeArguments> parseAnalyzeArguments(const QStringList &arguments, CliContext &context)
{
    AnalyzeArguments parsed;
    bool json = false, csv = false, onlyFiles = false;
    const QString setOption = QStringLiteral("--set");
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (onlyFiles) {
            parsed.rest << a;
        } else if (a == QLatin1String("--")) {
            onlyFiles = true;
            parsed.rest << a;
        } else if (a == QLatin1String("--csv")) {
            csv = true;
        } else if (a == QLatin1String("--json")) {
            json = true;
        } else if (a == setOption || a.startsWith(setOption + QLatin1Char('='))) {
            QString assignment;
            if (a != setOption)
                assignment = a.mid(setOption.size() + 1);
            else if (i + 1 < arguments.size())
                assignment = arguments[++i];
            const qsizetype eq = assignment.indexOf(QLatin1Char('='));
            const auto key = engineeringKeyNamed(QStringView(assignment).left(std::max<qsizetype>(eq, 0)));
            if (eq < 0 || !key) {
                cliUsageError(context, QStringLiteral("--set takes KEY=VALUE with a known key, not '%1'").arg(assignment));
                return std::nullopt;
            }
            const auto value = parseEngineeringValue(*key, QStringView(assignment).mid(eq + 1));
            if (!value) {
                const EngineeringKeyInfo &info = engineeringKeyInfo(*key);
                cliUsageError(context, QStringLiteral("%1 takes a value from %2 to %3, not '%4'")
                                           .arg(QLatin1String(info.name))
                                           .arg(info.minimum)
                                           .arg(info.maximum)
                                           .arg(assignment.mid(eq + 1)));
                return std::nullopt;
            }
            parsed.overrides.emplace_back(*key, *value);
        } else {
            parsed.rest << a;
        }
    }
    if (json && csv) {
        cliUsageError(context, QStringLiteral("--json and --csv exclude each other"));
        return std::nullopt;
    }
    parsed.output = json ? Output::Json : csv ? Output::Csv : Output::Text;
    return parsed;
}

// One file: the standard estimate's reading, then the analysis.
struct FileAnalysis
{
    const FileEstimate &estimate;
    EngineeringInputs inputs;
    EngineeringResults results;
};

QJsonValue orNull(const std::optional<double> &v) { return v ? QJsonValue(*v) : QJsonValue(); }

QJsonObject inputsJson(const EngineeringInputs &in, const EngineeringResults &r)
{
    const auto percent = [](double share) { return share * 100; };
    return QJsonObject{
        {QStringLiteral("STATIC"), percent(in.staticHeadShare)},
        {QStringLiteral("LOAD"), percent(in.loadShare)},
        {QStringLiteral("MOTORPL"), in.motorPartLoad},
        {QStringLiteral("FIXEDLOSS"), percent(in.fixedLossShare)},
        {QStringLiteral("DRIVEPL"), in.drivePartLoad},
        {QStringLiteral("DEMAND"), in.demandChargePerKwMonth},
        {QStringLiteral("PEAKFLOW"), r.peakStep ? QJsonValue((FlowStepCount - *r.peakStep) * 10) : QJsonValue()},
        {QStringLiteral("CO2"), in.co2KgPerKwh},
        {QStringLiteral("CARBON"), in.carbonPricePerTonne},
        {QStringLiteral("ESCAL"), percent(in.escalationRate)},
        {QStringLiteral("DISCOUNT"), percent(in.discountRate)},
        {QStringLiteral("YEARS"), in.years},
        {QStringLiteral("MAINT"), in.maintenancePerYear},
    };
}

QJsonObject methodJson(const EngineeringMethodResult &m, const EngineeringInputs &in)
{
    QJsonArray steps;
    for (const EngineeringStep &st : m.steps)
        steps.append(QJsonObject{{QStringLiteral("flow"), st.flowPercent},
                                 {QStringLiteral("hours"), st.hours},
                                 {QStringLiteral("speed"), st.speedFraction},
                                 {QStringLiteral("shaft_kw"), st.shaftKw},
                                 {QStringLiteral("input_kw"), st.inputKw},
                                 {QStringLiteral("grid_kw"), st.gridKw},
                                 {QStringLiteral("outside_bep"), st.outsidePreferredRegion}});
    return QJsonObject{{QStringLiteral("method"), QLatin1String(engineeringMethodKey(m.method))},
                       {QStringLiteral("title"), in.title(m.method)},
                       {QStringLiteral("kwh"), m.kwh},
                       {QStringLiteral("peak_kw"), m.peakKw},
                       {QStringLiteral("energy_cost"), m.energyCost},
                       {QStringLiteral("demand_cost"), m.demandCost},
                       {QStringLiteral("co2_t"), m.co2Tonnes},
                       {QStringLiteral("carbon_cost"), m.carbonCost},
                       {QStringLiteral("total_cost"), m.totalCost},
                       {QStringLiteral("steps"), steps}};
}

QJsonObject versusJson(const EngineeringComparison &c)
{
    return QJsonObject{{QStringLiteral("method"), QLatin1String(engineeringMethodKey(c.method))},
                       {QStringLiteral("annual_savings"), c.annualSavings},
                       {QStringLiteral("energy_savings"), c.energySavings},
                       {QStringLiteral("kwh_saved"), c.kwhSaved},
                       {QStringLiteral("co2_t_saved"), c.co2TonnesSaved},
                       {QStringLiteral("simple_payback_years"), orNull(c.simplePaybackYears)},
                       {QStringLiteral("discounted_payback_years"), orNull(c.discountedPaybackYears)},
                       {QStringLiteral("npv"), c.netPresentValue},
                       {QStringLiteral("irr"), orNull(c.internalRateOfReturn)},
                       {QStringLiteral("sir"), orNull(c.savingsToInvestmentRatio)}};
}

QJsonObject fileJson(const FileAnalysis &f)
{
    const QString app = applicationText(f.estimate.project.application);
    QJsonObject o{{QStringLiteral("file"), f.estimate.path},
                  {QStringLiteral("application"), app.isEmpty() ? QJsonValue() : QJsonValue(app)}};
    if (!f.estimate.error.isEmpty()) {
        o.insert(QStringLiteral("error"), f.estimate.error);
        return o;
    }
    o.insert(QStringLiteral("inputs"), inputsJson(f.inputs, f.results));
    QJsonArray methods, versus;
    for (const EngineeringMethodResult &m : f.results.methods)
        methods.append(methodJson(m, f.inputs));
    for (const EngineeringComparison &c : f.results.versus)
        versus.append(versusJson(c));
    o.insert(QStringLiteral("methods"), methods);
    o.insert(QStringLiteral("versus"), versus);
    return o;
}

// A figure to what it means, as the text output rounds it (cents, 0.1 kWh, 0.001 t); never "-0".
QString number(double v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return QString::number(std::round(v * scale) / scale + 0.0, 'f', decimals);
}
QString number(const std::optional<double> &v, int decimals) { return v ? number(*v, decimals) : QString(); }
QString money(double v) { return number(v, 2); }

const char *const CsvHeader = "file,application,method,title,kwh,peak_kw,energy_cost,demand_cost,co2_t,carbon_cost,"
                              "total_cost,annual_savings,energy_savings,kwh_saved,co2_t_saved,simple_payback_years,"
                              "discounted_payback_years,npv,irr,sir";

void printCsv(QTextStream &out, const FileAnalysis &f)
{
    if (!f.estimate.error.isEmpty())
        return;
    for (const EngineeringMethodResult &m : f.results.methods) {
        QStringList row{csvField(f.estimate.path), applicationText(f.estimate.project.application),
                        QLatin1String(engineeringMethodKey(m.method)), csvField(f.inputs.title(m.method)),
                        number(m.kwh, 1), number(m.peakKw, 2), money(m.energyCost), money(m.demandCost),
                        number(m.co2Tonnes, 3), money(m.carbonCost), money(m.totalCost)};
        const EngineeringComparison *c = nullptr;
        for (const EngineeringComparison &v : f.results.versus)
            if (v.method == m.method)
                c = &v;
        if (c)
            // IRR as a fraction to 0.01 %.
            row << money(c->annualSavings) << money(c->energySavings) << number(c->kwhSaved, 1)
                << number(c->co2TonnesSaved, 3) << number(c->simplePaybackYears, 2)
                << number(c->discountedPaybackYears, 2) << money(c->netPresentValue)
                << number(c->internalRateOfReturn, 4) << number(c->savingsToInvestmentRatio, 2);
        else
            row << QString() << QString() << QString() << QString() << QString() << QString() << QString()
                << QString() << QString();
        out << row.join(QLatin1Char(',')) << '\n';
    }
}

QString fixed(double v, int decimals, int width) { return QString::number(v, 'f', decimals).rightJustified(width); }
QString fixed(const std::optional<double> &v, int decimals, int width)
{
    return v ? fixed(*v, decimals, width) : QStringLiteral("none").rightJustified(width);
}

void printText(QTextStream &out, const FileAnalysis &f)
{
    if (!f.estimate.error.isEmpty())
        return;
    const QJsonObject inputs = inputsJson(f.inputs, f.results);
    QStringList settings;
    for (int i = 0; i < EngineeringKeyCount; ++i) {
        const char *name = engineeringKeyInfo(static_cast<EngineeringKey>(i)).name;
        const QJsonValue v = inputs.value(QLatin1String(name));
        settings << QLatin1String(name) + QLatin1Char('=')
                        + (v.isBool() ? (v.toBool() ? QStringLiteral("on") : QStringLiteral("off"))
                           : v.isNull() ? QStringLiteral("none")
                                        : QString::number(v.toDouble(), 'g', 6));
    }
    out << "inputs: " << settings.join(QLatin1Char(' ')) << '\n';
    for (const EngineeringMethodResult &m : f.results.methods) {
        out << '\n' << engineeringMethodKey(m.method) << ": " << f.inputs.title(m.method) << '\n'
            << "  kWh " << fixed(m.kwh, 0, 0) << "  peak kW " << fixed(m.peakKw, 2, 0) << "  energy $"
            << fixed(m.energyCost, 2, 0) << "  demand $" << fixed(m.demandCost, 2, 0) << "  CO2 t "
            << fixed(m.co2Tonnes, 2, 0) << "  carbon $" << fixed(m.carbonCost, 2, 0) << "  total $"
            << fixed(m.totalCost, 2, 0) << '\n'
            << "  Flow    hrs/year  Speed %  Shaft kW  Input kW   Grid kW\n";
        for (const EngineeringStep &st : m.steps)
            out << QString::number(st.flowPercent).rightJustified(6) << fixed(st.hours, 1, 12)
                << fixed(st.speedFraction * 100, 1, 9) << fixed(st.shaftKw, 2, 10) << fixed(st.inputKw, 2, 10)
                << fixed(st.gridKw, 2, 10) << (st.outsidePreferredRegion ? "  outside preferred region" : "")
                << '\n';
    }
    out << "\ndrive versus      Savings $/yr    kWh saved   CO2 t saved   Payback  Disc. payback           NPV $"
           "      IRR %     SIR\n";
    for (const EngineeringComparison &c : f.results.versus) {
        const std::optional<double> irrPercent =
            c.internalRateOfReturn ? std::optional<double>(*c.internalRateOfReturn * 100) : std::nullopt;
        out << QString::fromLatin1(engineeringMethodKey(c.method)).leftJustified(12) << fixed(c.annualSavings, 2, 18)
            << fixed(c.kwhSaved, 0, 13) << fixed(c.co2TonnesSaved, 2, 14) << fixed(c.simplePaybackYears, 2, 10)
            << fixed(c.discountedPaybackYears, 2, 15) << fixed(c.netPresentValue, 2, 16) << fixed(irrPercent, 2, 11)
            << fixed(c.savingsToInvestmentRatio, 2, 8) << '\n';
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

    const ProgramOptions options = LoadCliOptions(context);
    if (output == Output::Csv)
        context.out << CsvHeader << '\n';
    return estimateEachFile(*parsed, output == Output::Text, options, context, [&](FileEstimate &estimate) {
        FileAnalysis f{estimate, {}, {}};
        if (f.estimate.error.isEmpty()) {
            EngineeringSettings settings = f.estimate.project.model.engineering;
            for (const auto &[key, value] : analyzeArgs->overrides)
                settings.set(key, value);
            f.inputs = EngineeringInputsFromEstimation(f.estimate.kind, f.estimate.results, options, settings);
            f.results = AnalyzeEngineering(f.inputs);
        }
        switch (output) {
        case Output::Json: context.out << QJsonDocument(fileJson(f)).toJson(QJsonDocument::Compact) << '\n'; break;
        case Output::Csv: printCsv(context.out, f); break;
        case Output::Text: printText(context.out, f); break;
        }
    });
}
