#include "diskstamp.h"

#include "data/inputfile.h"

#include <QCryptographicHash>
#include <QDir>

namespace {

// Far beyond any project file; a larger file is not one this program wrote.
constexpr qint64 StampedFileLimit = qint64{16} * 1024 * 1024;

} // namespace

QByteArray projectDiskStamp(const QString &path)
{
    QByteArray bytes;
    if (path.isEmpty() || !ReadInputFile(path, StampedFileLimit, bytes).isEmpty())
        return {};
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QString changedOnDiskQuestion(const QString &path)
{
    return QStringLiteral("The file \"%1\" has been changed on the disk since it was opened or last saved, "
                          "perhaps by another program.\nReplace it with the active project?")
        .arg(QDir::toNativeSeparators(path));
}
