#include "recoverycopy.h"

#include "data/projectfile.h"
#include "data/projectmodel.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString candidate(const QString &folder, const QString &base, int n)
{
    const QString suffix = n == 1 ? QStringLiteral(" (recovery)") : QStringLiteral(" (recovery %1)").arg(n);
    return QDir(folder).filePath(base + suffix + QStringLiteral(".PXF"));
}

QString baseName(const QString &projectFileName)
{
    if (projectFileName.isEmpty())
        return QStringLiteral("PelnixProject");
    const QString base = QFileInfo(projectFileName).completeBaseName();
    return base.isEmpty() ? QStringLiteral("PelnixProject") : base;
}

// The first free name in `folder`, written by the project file writer that never touches an
// existing file, so even a file that appears meanwhile is kept. Empty when the folder refuses.
QString writeNew(const QString &folder, const QString &base, const ProjectModel &project)
{
    if (folder.isEmpty())
        return {};
    for (int n = 1; n < 1000; ++n) {
        const QString path = candidate(folder, base, n);
        if (QFileInfo::exists(path))
            continue;
        const ProjectWriteResult written = WriteProjectFile(path, project.applicationName, project.parameters,
                                                            project.texts, ProjectWriteMode::CreateNew, project.engineering);
        return written.ok ? path : QString();
    }
    return {};
}

} // namespace

QString recoveryCopyPath(const QString &projectFileName, const QString &documentsFolder,
                         const std::function<bool(const QString &)> &exists)
{
    const QString folder =
        projectFileName.isEmpty() ? documentsFolder : QFileInfo(projectFileName).absolutePath();
    const QString base = baseName(projectFileName);
    for (int n = 1;; ++n) {
        const QString path = candidate(folder, base, n);
        if (!exists(path))
            return path;
    }
}

QString writeRecoveryCopy(const ProjectModel &project, const QString &documentsFolder)
{
    if (!project.active || !project.modified)
        return {};
    const QString base = baseName(project.fileName);
    if (!project.fileName.isEmpty()) {
        const QString beside = writeNew(QFileInfo(project.fileName).absolutePath(), base, project);
        if (!beside.isEmpty())
            return beside;
    }
    // A folder that cannot be written (or a project never saved): the documents folder, made if
    // the user has none yet.
    if (!documentsFolder.isEmpty())
        QDir().mkpath(documentsFolder);
    return writeNew(documentsFolder, base, project);
}
