#include "report/exporttarget.h"

#include <QFileInfo>

#include "data/messageservice.h"
#include "report/exportformats.h"

QString WithExportSuffix(const QString &chosen, const QString &suffix)
{
    if (chosen.isEmpty() || suffix.isEmpty() || !QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    return chosen + QLatin1Char('.') + suffix;
}

QString ProjectFileAt(const QString &target, const QStringList &projectFiles)
{
    const QFileInfo out(target);
    if (!out.exists())
        return {};
    const QString real = out.canonicalFilePath();
    for (const QString &project : projectFiles) {
        const QFileInfo in(project);
        if (!project.isEmpty() && in.exists() && in.canonicalFilePath() == real)
            return project;
    }
    return {};
}

QString CheckedExportTarget(MessageService &messages, const ExportTargetRequest &request)
{
    const QString path = WithExportSuffix(request.chosen, request.suffix);
    if (path.isEmpty())
        return {};
    QStringList written;
    for (int page = 1; page <= std::max(1, request.files); ++page)
        written << PageFileName(path, page);
    for (const QString &file : written) {
        const QString project = ProjectFileAt(file, request.projectFiles);
        if (project.isEmpty())
            continue;
        const QString name = request.projectName.isEmpty() ? QFileInfo(project).fileName() : request.projectName;
        messages.error(QStringLiteral("The %1 cannot be written to %2: it is the file of the project \"%3\".\n"
                                      "Choose another name.")
                           .arg(request.what, file, name));
        return {};
    }
    // The dialog asked about the name it returned, and only about that one.
    for (const QString &file : written) {
        if (file == request.chosen || !QFileInfo::exists(file))
            continue;
        if (messages.warning(file + QStringLiteral(" already exists!") + QLatin1Char('\r')
                                 + QStringLiteral("Do you want to replace it"),
                             MessageButtons::YesNo)
            != MessageAnswer::Yes)
            return {};
    }
    return path;
}
