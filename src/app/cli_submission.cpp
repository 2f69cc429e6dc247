#include "cli_submission.h"

#include "cli_analyze.h"
#include "cli_command.h"
#include "cli_reportjob.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <vector>

#include "data/inputfile.h"
#include "report/exportformats.h"
#include "report/outputchecks.h"
#include "report/ziparchive.h"

namespace {

// What `analyze` prints for the file with these options, or why it failed.
std::optional<QByteArray> analyzeOutput(const QString &path, const QString &form, bool answerCancel, QChar separator,
                                        QString *error)
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    CliContext inner{outStream, errStream, separator};
    QStringList args{form, path};
    if (answerCancel)
        args << QStringLiteral("--answer") << QStringLiteral("cancel");
    const int status = runAnalyze(args, inner);
    outStream.flush();
    errStream.flush();
    if (status != CliOk) {
        *error = err.trimmed();
        return std::nullopt;
    }
    return out.toUtf8();
}

QJsonObject manifest(const std::vector<ArchiveEntry> &entries)
{
    QJsonArray files;
    for (const ArchiveEntry &e : entries)
        files.append(
            QJsonObject{{QStringLiteral("name"), e.name},
                        {QStringLiteral("bytes"), static_cast<qint64>(e.bytes.size())},
                        {QStringLiteral("sha256"),
                         QString::fromLatin1(QCryptographicHash::hash(e.bytes, QCryptographicHash::Sha256).toHex())}});
    return QJsonObject{{QStringLiteral("program"), QStringLiteral("Pelnix")},
                       {QStringLiteral("version"), QStringLiteral(PELNIX_VERSION_TEXT)},
                       {QStringLiteral("date"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
                       {QStringLiteral("files"), files}};
}

} // namespace

SubmissionArchive MakeSubmissionArchive(const QString &path, const SubmissionSettings &settings)
{
    SubmissionArchive archive;
    const auto failed = [&archive](const QString &why) {
        archive.error = why;
        return archive;
    };
    // The project is copied as it lies on the disk; no project comes near this size.
    constexpr qint64 ProjectCopyLimit = qint64{64} * 1024 * 1024;
    QByteArray project;
    if (const QString why = ReadInputFile(path, ProjectCopyLimit, project); !why.isEmpty())
        return failed(path + QStringLiteral(": ") + why);
    QString why;
    ReportJobSettings job;
    job.engineering = true;
    job.answerCancel = settings.answerCancel;
    job.thousandSep = settings.thousandSep;
    ReportJob report = MakeReportJob(path, job);
    archive.log = report.log;
    if (!report.report)
        return failed(path + QStringLiteral(": ") + report.error);
    const std::optional<QByteArray> pdf = PdfDocument(*report.report);
    if (!pdf || !CheckPdfDocument(*pdf, report.report->pageCount()).isEmpty())
        return failed(path + QStringLiteral(": the report could not be drawn"));
    const std::optional<QByteArray> json = analyzeOutput(path, QStringLiteral("--json"), settings.answerCancel,
                                                         settings.thousandSep, &why);
    const std::optional<QByteArray> csv = json ? analyzeOutput(path, QStringLiteral("--csv"), settings.answerCancel,
                                                               settings.thousandSep, &why)
                                               : std::nullopt;
    if (!csv)
        return failed(why.isEmpty() ? path + QStringLiteral(": the analysis failed") : why);

    const QString base = QFileInfo(path).completeBaseName();
    std::vector<ArchiveEntry> entries{{QFileInfo(path).fileName(), project},
                                      {base + QStringLiteral(".pdf"), *pdf},
                                      {QStringLiteral("analyze.json"), *json},
                                      {QStringLiteral("analyze.csv"), *csv}};
    entries.push_back({QStringLiteral("manifest.json"), QJsonDocument(manifest(entries)).toJson(QJsonDocument::Indented)});
    archive.zip = ZipArchive(entries, &why);
    if (!archive.zip)
        archive.error = QStringLiteral("the archive could not be made: ") + why;
    return archive;
}
