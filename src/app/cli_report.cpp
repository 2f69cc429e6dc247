#include "cli_report.h"

#include "cli_command.h"
#include "cli_messages.h"
#include "cli_estimate.h"
#include "cli_open.h"
#include "cli_outputs.h"
#include "cli_reportjob.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <optional>

#include "engine/estimationservice.h"
#include "report/energygraphs.h"
#include "report/exportformats.h"
#include "report/graphpicture.h"
#include "report/reportfilling.h"
#include "report/reportlayer.h"
#include "report/reportsources.h"
#include "session/appstate.h"
#include "report/reporttemplate.h"
#include "setup/options.h"
#include "setup/settingsstore.h"

namespace {

struct ReportArguments
{
    QString output;
    ExportFormat format = ExportFormat::Pdf;
    bool formatGiven = false;
    int graphType = 5;
    int dotsPerInch = 150;
    bool engineering = false; // the third page "Engineering Analysis"
    int threads = 0;          // 0: one per core
    QStringList rest;         // files and the options shared with the other file commands
};

std::optional<ReportArguments> parseReportArguments(const QStringList &arguments, CliContext &context)
{
    ReportArguments parsed;
    const auto usage = [&context](const QString &text) -> std::optional<ReportArguments> {
        cliUsageError(context, text);
        return std::nullopt;
    };
    bool onlyFiles = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (onlyFiles) {
            parsed.rest << a;
            continue;
        }
        if (a == QLatin1String("--")) {
            onlyFiles = true;
            parsed.rest << a;
            continue;
        }
        if (a == QLatin1String("--engineering")) {
            parsed.engineering = true;
            continue;
        }
        QString name = a;
        QString value;
        bool hasValue = false;
        if (a.startsWith(QLatin1String("--")) && a.contains(QLatin1Char('='))) {
            name = a.section(QLatin1Char('='), 0, 0);
            value = a.section(QLatin1Char('='), 1);
            hasValue = true;
        }
        const bool known = name == QLatin1String("-o") || name == QLatin1String("--output")
                           || name == QLatin1String("--format") || name == QLatin1String("--graph-type")
                           || name == QLatin1String("--dpi") || name == QLatin1String("--jobs");
        if (!known) {
            parsed.rest << a;
            continue;
        }
        if (!hasValue) {
            if (i + 1 >= arguments.size())
                return usage(QStringLiteral("%1 needs a value").arg(name));
            value = arguments[++i];
        }
        if (name == QLatin1String("-o") || name == QLatin1String("--output")) {
            parsed.output = value;
        } else if (name == QLatin1String("--format")) {
            if (!ExportFormatFromName(value, parsed.format))
                return usage(QStringLiteral("--format takes pdf, rtf, html, gif, bmp, jpg or tif"));
            parsed.formatGiven = true;
        } else {
            bool ok = false;
            const int number = value.toInt(&ok);
            if (name == QLatin1String("--jobs")) {
                if (!ok || number < 1 || number > 256)
                    return usage(QStringLiteral("--jobs takes 1 to 256"));
                parsed.threads = number;
            } else if (name == QLatin1String("--graph-type")) {
                if (!ok || number < 1 || number > GraphTypeCount)
                    return usage(QStringLiteral("--graph-type takes 1 to 6"));
                parsed.graphType = number;
            } else {
                if (!ok || number < 36 || number > 1200)
                    return usage(QStringLiteral("--dpi takes 36 to 1200"));
                parsed.dotsPerInch = number;
            }
        }
    }
    if (parsed.output.isEmpty())
        return usage(QStringLiteral("no output given (-o OUT)"));
    return parsed;
}

// Why a single output file's name does not fit the format (the name's extension must name the
// format, so that a file is never written under the name of another kind); empty when it fits.
// With no format given, the format is taken from the extension.
QString checkOutputName(ReportArguments &args)
{
    const QString suffix = QFileInfo(args.output).suffix();
    if (suffix.isEmpty())
        return {};
    ExportFormat named = ExportFormat::Pdf;
    const bool known = ExportFormatFromName(suffix, named);
    if (!args.formatGiven) {
        if (!known)
            return QStringLiteral("cannot tell the format from %1: end it in .pdf, .rtf, .html, .gif, .bmp, .jpg or "
                                  ".tif, or give --format and a name ending in its extension")
                .arg(args.output);
        args.format = named;
        return {};
    }
    if (!known || named != args.format)
        return QStringLiteral("%1 does not end in .%2: name the output after the format given with --format")
            .arg(args.output, ExportSuffix(args.format));
    return {};
}

// The target of each report: OUT itself for a single file, a file named after the project in OUT
// when OUT is a folder (always so with several files), never one name for two projects.
QStringList targetFiles(const ReportArguments &args, const QStringList &projects)
{
    if (projects.size() == 1 && !QFileInfo(args.output).isDir())
        return {args.output};
    // A report has its standard pages and at most the engineering part's.
    const int pagesEach = static_cast<int>(EnergyReportTemplate().pages.size()) + EngineeringPagesAtMost;
    return DistinctOutputNames(args.output, projects, args.format, pagesEach);
}

} // namespace

int runReport(const QStringList &arguments, CliContext &context)
{
    auto args = parseReportArguments(arguments, context);
    if (!args)
        return CliUsage;
    const auto parsed = parseFileArguments(args->rest, false, context);
    if (!parsed)
        return CliUsage;
    QStringList repeats;
    const QStringList files = DistinctInputFiles(parsed->files, repeats);
    for (const QString &repeat : repeats)
        context.err << "pelnix-cli: " << repeat << '\n';
    // A folder of reports takes the files' own names; a single file is checked by its name and,
    // like any other output that cannot be written, refused as a failure.
    if (files.size() <= 1 && !QFileInfo(args->output).isDir()) {
        if (const QString wrong = checkOutputName(*args); !wrong.isEmpty()) {
            context.err << "pelnix-cli: " << wrong << '\n';
            return CliFailed;
        }
    } else if (!args->formatGiven) {
        ExportFormatFromName(QFileInfo(args->output).suffix(), args->format);
    }
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        context.err << "pelnix-cli: the report needs the graphical side of Qt\n";
        return CliFailed;
    }
    const bool several = files.size() > 1;
    if (several && !QDir().mkpath(args->output)) {
        context.err << "pelnix-cli: " << args->output << ": the output folder cannot be made\n";
        return CliFailed;
    }

    // Each file's job reads the settings on its own; a setting out of range is told once, here.
    LoadCliOptions(context);
    ReportJobSettings settings;
    settings.graphType = args->graphType;
    settings.engineering = args->engineering;
    settings.answerCancel = parsed->answerCancel;
    settings.thousandSep = context.thousandSep;
    // Chosen before any job runs, so the names never depend on which job finishes first.
    const QStringList targets = targetFiles(*args, files);
    const auto work = [&](const QString &path) {
        ReportJob job = MakeReportJob(path, settings);
        if (job.report) {
            ExportOptions options;
            options.dotsPerInch = args->dotsPerInch;
            const QString &target = targets.at(files.indexOf(path));
            const QString ownName = QFileInfo(path).completeBaseName() + QLatin1Char('.') + ExportSuffix(args->format);
            if (several && QFileInfo(target).fileName() != ownName)
                job.log += QStringLiteral("note: another input is also named %1: this report is %2\n")
                               .arg(ownName, QFileInfo(target).fileName());
            bool refused = false;
            for (int page = 1; page <= (IsPictureFormat(args->format) ? job.report->pageCount() : 1); ++page)
                refused = refused || IsOneOfTheInputs(PageFileName(target, page), files);
            const ExportResult result =
                refused ? ExportResult{false, target + QStringLiteral(": the output is one of the input files"), {}}
                        : ExportPreparedReport(*job.report, args->format, target, options);
            for (const QString &file : result.files)
                job.log += QStringLiteral("report: ") + file + QLatin1Char('\n');
            if (!result.ok)
                job.error = QStringLiteral("An error occurred during export of the report ! (%1)").arg(result.errorString);
            job.report.reset(); // the pages are written: free them while the other files run
        }
        return job;
    };
    const std::vector<ReportJob> jobs = RunReportJobs(files, args->threads, work, TerminalProgress("report"));

    int status = CliOk;
    bool first = true;
    for (const ReportJob &job : jobs) {
        printFileHeader(context, job.path, first);
        context.out << job.log;
        if (!job.error.isEmpty()) {
            context.out.flush();
            context.err << "pelnix-cli: " << job.path << ": " << job.error << '\n';
            status = CliFailed;
        }
    }
    context.err.flush();
    return status;
}
