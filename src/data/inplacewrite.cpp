#include "inplacewrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace {

// The whole of `bytes` into the open file from its start. A short write is tried again, so a full
// disk reports its own reason.
bool writeWhole(QFile &file, const QByteArray &bytes)
{
    if (!file.resize(0) || !file.seek(0))
        return false;
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return file.flush();
}

bool readsBackAs(const QString &path, const QByteArray &bytes)
{
    QFile check(path);
    return check.open(QIODevice::ReadOnly) && check.size() == bytes.size() && check.readAll() == bytes;
}

} // namespace

QString overwriteInPlace(const QString &path, const QByteArray &bytes, const QString &backupFolder)
{
    QFile target(path);
    if (!target.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return target.errorString();
    const QByteArray old = target.readAll();
    if (target.error() != QFileDevice::NoError)
        return target.errorString();

    const QString folder = backupFolder.isEmpty() ? QDir::tempPath() : backupFolder;
    QTemporaryFile backup(QDir(folder).filePath(QStringLiteral("pelnix-backup-XXXXXX.PXF")));
    if (!backup.open() || backup.write(old) != old.size() || !backup.flush())
        return backup.errorString(); // the file itself is not touched yet

    const bool written = writeWhole(target, bytes);
    const QString writeError = target.error() != QFileDevice::NoError
                                   ? target.errorString()
                                   : QStringLiteral("The file could not be written.");
    target.close();
    if (written && readsBackAs(path, bytes))
        return QString();

    QFile restore(path);
    if (restore.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) && writeWhole(restore, old)) {
        restore.close();
        if (readsBackAs(path, old))
            return writeError;
    }
    backup.setAutoRemove(false);
    return writeError + QStringLiteral("\nIts previous contents could not be put back; a copy is kept in ")
           + backup.fileName();
}
