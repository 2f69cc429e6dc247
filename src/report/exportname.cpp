#include "report/exportname.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString ProposedExportPath(const QString &lastExportFolder, const QString &projectFileName, const QString &projectName,
                           const QString &suffix)
{
    const QFileInfo project(projectFileName);
    QString folder = lastExportFolder;
    if (folder.isEmpty() && !projectFileName.isEmpty())
        folder = project.absolutePath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();

    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    QString base = projectName;
    base.replace(unsafe, QStringLiteral("_"));
    base = base.trimmed();
    // A name of dots only would name a folder, not a file.
    if (base.isEmpty() || base.count(QLatin1Char('.')) == base.size())
        base = projectFileName.isEmpty() ? QStringLiteral("report") : project.completeBaseName();
    return QDir(folder).filePath(base + QLatin1Char('.') + suffix);
}
