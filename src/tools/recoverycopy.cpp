#include "recoverycopy.h"

#include "data/inputfile.h"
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
                                                            project.texts, ProjectWriteMode::CreateNew,
                                                            project.engineering, project.measured);
        return written.ok ? path : QString();
    }
    return {};
}

// True when the project's file holds exactly what the project would write (its date aside): a
// copy would keep nothing the file does not.
bool sameAsItsFile(const ProjectModel &project)
{
    constexpr qint64 ProjectFileLimit = 1 << 20;
    QByteArray onDisk;
    if (project.fileName.isEmpty() || !ReadInputFile(project.fileName, ProjectFileLimit, onDisk).isEmpty())
        return false;
    static const QByteArray DateTag("\r\nDATE       : ");
    const qsizetype from = onDisk.indexOf(DateTag);
    const qsizetype to = from < 0 ? -1 : onDisk.indexOf("\r\n", from + DateTag.size());
    if (to < 0)
        return false;
    const QString date = QString::fromLatin1(onDisk.mid(from + DateTag.size(), to - from - DateTag.size()));
    return projectFileBytes(project.applicationName, project.parameters, project.texts, date, project.engineering,
                            project.measured)
           == onDisk;
}

} // namespace

QString recoveryCopyPath(const QString &projectFileName, const QString &documentsFolder,
                         const std::function<bool(const QString &)> &exists)
{
    const QString folder = projectFileName.isEmpty() ? documentsFolder : QFileInfo(projectFileName).absolutePath();
    const QString base = baseName(projectFileName);
    for (int n = 1;; ++n) {
        const QString path = candidate(folder, base, n);
        if (!exists(path))
            return path;
    }
}

QString writeRecoveryCopy(const ProjectModel &project, const QString &documentsFolder)
{
    if (!project.active || !project.modified || sameAsItsFile(project))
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
