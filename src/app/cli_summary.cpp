#include "cli_summary.h"

#include "cli_command.h"
#include "cli_engineeringfields.h"
#include "data/csvfield.h"
#include "cli_estimate.h"
#include "cli_open.h"
#include "cli_outputs.h"
#include "cli_reportjob.h"
#include "cli_summarypdf.h"
#include "cli_summaryportfolio.h"
#include "cli_summaryrows.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cmath>
#include <optional>

#include "engine/engineeringtexts.h"
#include "report/exportformats.h"

namespace {

enum class Output { Text, Json, Csv };

struct SummaryArguments
{
    Output output = Output::Text;
    QString pdf;
    int threads = 0;
    bool strict = false; // any message of reading a file fails the run
    QStringList rest;
};

std::optional<SummaryArguments> parseSummaryArguments(const QStringList &arguments, CliContext &context)
{
    SummaryArguments parsed;
    bool json = false, csv = false, onlyFiles = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (onlyFiles
            || (a != QLatin1String("--json") && a != QLatin1String("--csv") && a != QLatin1String("-o")
                && a != QLatin1String("--output") && a != QLatin1String("--jobs") && a != QLatin1String("--strict"))) {
            onlyFiles = onlyFiles || a == QLatin1String("--");
            parsed.rest << a;
        } else if (a == QLatin1String("--json")) {
            json = true;
        } else if (a == QLatin1String("--csv")) {
            csv = true;
        } else if (a == QLatin1String("--strict")) {
            parsed.strict = true;
        } else if (i + 1 >= arguments.size()) {
            cliUsageError(context, QStringLiteral("%1 needs a value").arg(a));
            return std::nullopt;
        } else if (a == QLatin1String("--jobs")) {
            bool ok = false;
            parsed.threads = arguments[++i].toInt(&ok);
            if (!ok || parsed.threads < 1 || parsed.threads > 256) {
                cliUsageError(context, QStringLiteral("--jobs takes 1 to 256"));
                return std::nullopt;
            }
        } else {
            parsed.pdf = arguments[++i];
        }
    }
    if (json && csv) {
        cliUsageError(context, QStringLiteral("--json and --csv exclude each other"));
        return std::nullopt;
    }
    parsed.output = json ? Output::Json : csv ? Output::Csv : Output::Text;
    return parsed;
}

// A figure to what it means (cents, 0.1 kWh, …), as the text output rounds it; never "-0".
QString number(double v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return QString::number(std::round(v * scale) / scale + 0.0, 'f', decimals);
}
QString money(double v) { return number(v, 2); }

// The figures a row and the totals share, under the same names.
template<typename Figures>
void insertSummedFigures(QJsonObject &o, const Figures &f)
{
    o.insert(QStringLiteral("standard_drive_annual_cost"), f.driveCost);
    o.insert(QStringLiteral("standard_alternative_annual_cost"), f.alternativeCost);
    o.insert(QStringLiteral("standard_savings"), f.savings);
    o.insert(QStringLiteral("engineering_kwh_saved"), f.kwhSaved);
    o.insert(QStringLiteral("engineering_co2_t_saved"), f.co2TonnesSaved);
    o.insert(QStringLiteral("engineering_npv"), f.netPresentValue);
}

// The standard estimate's figures and the engineering analysis's are named apart everywhere:
// "standard_…" and "engineering_…" in JSON and CSV, "Std" and "Eng" in the text and on the cover.
QJsonObject rowJson(const SummaryRow &r)
{
    QJsonObject o{{QStringLiteral("file"), r.file},
                  {QStringLiteral("customer"), r.customer},
                  {QStringLiteral("project"), r.project},
                  {QStringLiteral("application"), r.application},
                  {QStringLiteral("hp"), r.motorHp},
                  {QStringLiteral("annual_hours"), r.annualHours},
                  {QStringLiteral("best_alternative"), r.bestAlternative},
                  {QStringLiteral("best_alternative_method"), r.bestAlternativeMethod},
                  {QStringLiteral("engineering_inputs"), engineeringInputsJson(*r.engineering)},
                  {QStringLiteral("messages"), QJsonArray::fromStringList(r.messages)}};
    insertSummedFigures(o, r);
    insertFigureJson(o, QStringLiteral("standard_simple_payback_years"), EngineeringFigure::of(r.simplePaybackYears));
    return o;
}

QJsonObject totalsJson(const SummaryTotals &t)
{
    QJsonObject o{{QStringLiteral("projects"), t.projects}};
    insertSummedFigures(o, t);
    return o;
}

// After the figures, the engineering inputs and the file's messages; the last column, "error", is
// empty for a project and holds the reason on the row of a file left out (application "FAILED").
const char
    *const CsvHeader = "file,customer,project,application,hp,annual_hours,best_alternative,best_alternative_method,"
                       "standard_drive_annual_cost,standard_alternative_annual_cost,standard_savings,"
                       "standard_simple_payback_years,engineering_kwh_saved,engineering_co2_t_saved,engineering_npv";

void printCsv(QTextStream &out, const std::vector<SummaryRow> &rows, const SummaryTotals &t,
              const std::vector<LeftOutFile> &leftOut)
{
    const QStringList inputs = engineeringInputsCsvColumns();
    out << CsvHeader << ',' << inputs.join(QLatin1Char(',')) << ",messages,error\n";
    const qsizetype columns = QString::fromLatin1(CsvHeader).count(QLatin1Char(',')) + 1 + inputs.size() + 2;
    for (const SummaryRow &r : rows)
        out << (QStringList{csvField(r.file), csvField(r.customer), csvField(r.project), r.application,
                            number(r.motorHp, 2), number(r.annualHours, 1), csvField(r.bestAlternative),
                            r.bestAlternativeMethod, money(r.driveCost), money(r.alternativeCost), money(r.savings),
                            figureCliText(EngineeringFigure::of(r.simplePaybackYears), 1, 2), number(r.kwhSaved, 1),
                            number(r.co2TonnesSaved, 3), money(r.netPresentValue)}
                + engineeringInputsCsvCells(*r.engineering)
                + QStringList{csvField(r.messages.join(QStringLiteral("; "))), QString()})
                   .join(QLatin1Char(','))
            << '\n';
    for (const LeftOutFile &f : leftOut) {
        QStringList cells(columns);
        cells[0] = csvField(f.file);
        cells[3] = QStringLiteral("FAILED");
        cells[columns - 1] = csvField(f.reason);
        out << cells.join(QLatin1Char(',')) << '\n';
    }
    QStringList total(columns);
    total[0] = QStringLiteral("TOTAL");
    total[8] = money(t.driveCost);
    total[9] = money(t.alternativeCost);
    total[10] = money(t.savings);
    total[12] = number(t.kwhSaved, 1);
    total[13] = number(t.co2TonnesSaved, 3);
    total[14] = money(t.netPresentValue);
    out << total.join(QLatin1Char(',')) << '\n';
}

void printText(QTextStream &out, const std::vector<SummaryRow> &rows, const SummaryTotals &t, QChar sep)
{
    const auto line = [&out](const QStringList &cells) {
        static const int widths[] = {12, 12, 12, 11, 13, 9, 12, 4, 6, 0};
        QString text;
        for (qsizetype i = 0; i < cells.size(); ++i)
            text += i + 1 < cells.size() ? cells[i].rightJustified(widths[i]) + QLatin1Char(' ') : cells[i];
        out << text << '\n';
    };
    line({QStringLiteral("Std savings"), QStringLiteral("Std drive"), QStringLiteral("Std altern."),
          QStringLiteral("Std payback"), QStringLiteral("Eng kWh saved"), QStringLiteral("Eng CO2 t"),
          QStringLiteral("Eng NPV"), QStringLiteral("App"), QStringLiteral("HP"),
          QStringLiteral("Project (customer, file)")});
    for (const SummaryRow &r : rows)
        line({moneyText(r.savings, sep), moneyText(r.driveCost, sep), moneyText(r.alternativeCost, sep),
              yearsText(r.simplePaybackYears, sep), figureText(r.kwhSaved, 0, sep),
              figureText(r.co2TonnesSaved, 1, sep), moneyText(r.netPresentValue, sep), r.application,
              figureText(r.motorHp, 0, sep), QStringLiteral("%1 (%2, %3)").arg(r.project, r.customer, r.file)});
    line({moneyText(t.savings, sep), moneyText(t.driveCost, sep), moneyText(t.alternativeCost, sep), QString(),
          figureText(t.kwhSaved, 0, sep), figureText(t.co2TonnesSaved, 1, sep), moneyText(t.netPresentValue, sep),
          QString(), QString(), QStringLiteral("Total: %1 projects").arg(t.projects)});
    out << "Std: the standard estimate of the estimation page; Eng: the engineering analysis against the same "
           "alternative.\n";
}

} // namespace

int runSummary(const QStringList &arguments, CliContext &context)
{
    const auto args = parseSummaryArguments(arguments, context);
    if (!args)
        return CliUsage;
    const auto parsed = parseFileArguments(args->rest, false, context);
    if (!parsed)
        return CliUsage;
    QStringList repeats;
    const QStringList files = DistinctInputFiles(parsed->files, repeats);
    // The portfolio passes the checks of every other output before any file is read.
    if (!args->pdf.isEmpty()) {
        QString refusal = IsOneOfTheInputs(args->pdf, files)
                              ? args->pdf + QStringLiteral(": the output is one of the input files")
                              : OutputExtensionRefusal(args->pdf, ExportFormat::Pdf);
        if (!refusal.isEmpty()) {
            context.err << "pelnix-cli: " << refusal << '\n';
            return CliFailed;
        }
    }
    for (const QString &repeat : repeats)
        context.err << "pelnix-cli: " << repeat << '\n';
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        context.err << "pelnix-cli: the summary needs the graphical side of Qt\n";
        return CliFailed;
    }
    // Each file's job reads the settings on its own; a setting out of range is told once, here.
    LoadCliOptions(context);
    ReportJobSettings settings;
    settings.answerCancel = parsed->answerCancel;
    settings.thousandSep = context.thousandSep;
    // Every output needs each file's estimate only; the portfolio's reports are prepared again,
    // a few at a time, as its pages are written.
    settings.preparePages = false;
    // Each file's row is made as soon as it is estimated, and only the row and what reading the file
    // said are kept, so the memory held grows by a small row per file.
    struct FileOutcome
    {
        QString log;
        std::optional<SummaryRow> row;
        LeftOutFile leftOut;
    };
    const bool keepInputs = args->output != Output::Text;
    std::vector<FileOutcome> outcomes(static_cast<std::size_t>(files.size()));
    RunForEachIndex(
        static_cast<int>(files.size()), args->threads,
        [&](int i) {
            const ReportJob job = MakeReportJob(files[i], settings);
            FileOutcome &outcome = outcomes[static_cast<std::size_t>(i)];
            outcome.log = job.log;
            if (job.error.isEmpty())
                outcome.row = SummaryRowOf(job, keepInputs);
            else
                outcome.leftOut = LeftOutOf(job);
        },
        TerminalProgress("summary"));

    std::vector<SummaryRow> rows;
    std::vector<LeftOutFile> failed;
    bool messaged = false;
    rows.reserve(outcomes.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        FileOutcome &outcome = outcomes[static_cast<std::size_t>(i)];
        // The files' own messages go to stderr so the table stays machine-readable.
        for (const QString &message : outcome.log.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            context.err << files[i] << ": " << message << '\n';
        messaged = messaged || !outcome.log.trimmed().isEmpty();
        if (outcome.row)
            rows.push_back(std::move(*outcome.row));
        else
            failed.push_back(std::move(outcome.leftOut));
    }
    std::vector<FileOutcome>().swap(outcomes);
    SortBySavings(rows);
    const SummaryTotals totals = TotalsOf(rows);

    switch (args->output) {
    case Output::Json: {
        // One document, {"failed":[…],"projects":[…],"totals":{…}}, written a project at a time
        // rather than built whole: the same bytes without the whole document in memory.
        QJsonArray broken;
        for (const LeftOutFile &f : failed)
            broken.append(QJsonObject{{QStringLiteral("file"), f.file}, {QStringLiteral("reason"), f.reason}});
        context.out << "{\"failed\":" << QJsonDocument(broken).toJson(QJsonDocument::Compact) << ",\"projects\":[";
        for (std::size_t i = 0; i < rows.size(); ++i)
            context.out << (i > 0 ? "," : "") << QJsonDocument(rowJson(rows[i])).toJson(QJsonDocument::Compact);
        context.out << "],\"totals\":" << QJsonDocument(totalsJson(totals)).toJson(QJsonDocument::Compact) << "}\n";
        break;
    }
    case Output::Csv: printCsv(context.out, rows, totals, failed); break;
    case Output::Text:
        printText(context.out, rows, totals, context.thousandSep);
        if (!failed.empty())
            context.out << "\nNot summarised:\n";
        for (const LeftOutFile &f : failed)
            context.out << "  " << f.file << ": " << f.reason << '\n';
        break;
    }

    int status = failed.empty() ? CliOk : CliFailed;
    if (args->strict && messaged)
        status = CliFailed;
    if (!args->pdf.isEmpty()) {
        // The portfolio needs the cover's texts and the files in the table's order: the rows are
        // not kept while it is written.
        const SummaryCover cover(rows, totals, failed, context.thousandSep);
        QStringList inOrder;
        inOrder.reserve(static_cast<qsizetype>(rows.size()));
        for (const SummaryRow &r : rows)
            inOrder << r.file;
        std::vector<SummaryRow>().swap(rows);
        ReportJobSettings withPages = settings;
        withPages.preparePages = true;
        const QString error = WritePortfolio(
            args->pdf, cover, inOrder, args->threads,
            [&](const QString &path) { return MakeReportJob(path, withPages); }, TerminalProgress("portfolio"));
        if (error.isEmpty()) {
            context.out << "portfolio: " << args->pdf << '\n';
        } else {
            context.err << "pelnix-cli: " << args->pdf << ": " << error << '\n';
            status = CliFailed;
        }
    }
    context.out.flush();
    for (const LeftOutFile &f : failed)
        context.err << "pelnix-cli: " << f.file << ": " << f.reason << '\n';
    context.err.flush();
    return status;
}
