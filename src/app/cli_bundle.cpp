#include "cli_bundle.h"

#include "cli_command.h"
#include "cli_open.h"
#include "cli_outputs.h"
#include "cli_submission.h"

#include <QFileInfo>
#include <QGuiApplication>

#include "data/outputfile.h"

int runBundle(const QStringList &arguments, CliContext &context)
{
    QString output;
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if ((a == QLatin1String("-o") || a == QLatin1String("--output")) && i + 1 < arguments.size())
            output = arguments[++i];
        else if (a.startsWith(QLatin1String("--output=")))
            output = a.mid(9);
        else if (a == QLatin1String("-o") || a == QLatin1String("--output"))
            return cliUsageError(context, QStringLiteral("%1 needs a file name").arg(a));
        else
            rest << a;
    }
    const auto parsed = parseFileArguments(rest, false, context);
    if (!parsed)
        return CliUsage;
    if (parsed->files.size() != 1)
        return cliUsageError(context, QStringLiteral("bundle takes one project file"));
    if (output.isEmpty())
        return cliUsageError(context, QStringLiteral("bundle needs -o FILE.zip"));
    const QString path = parsed->files.first();
    const auto failed = [&context](const QString &why) {
        context.err << "pelnix-cli: " << why << '\n';
        return CliFailed;
    };
    if (QFileInfo(output).suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) != 0)
        return failed(QStringLiteral("%1 does not end in .zip").arg(output));
    if (IsOneOfTheInputs(output, {path}))
        return failed(output + QStringLiteral(": the output is one of the input files"));
    if (const QString refused = OutputTargetRefusal(output); !refused.isEmpty())
        return failed(refused);
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return failed(QStringLiteral("the report needs the graphical side of Qt"));

    SubmissionSettings settings;
    settings.answerCancel = parsed->answerCancel;
    settings.thousandSep = context.thousandSep;
    const SubmissionArchive archive = MakeSubmissionArchive(path, settings);
    context.out << archive.log;
    if (!archive.zip)
        return failed(archive.error);
    const std::optional<QByteArray> &zip = archive.zip;
    if (const QString error = WriteOutputFile(output, *zip); !error.isEmpty())
        return failed(output + QStringLiteral(": ") + error);
    context.out << "bundle: " << output << '\n';
    return CliOk;
}
