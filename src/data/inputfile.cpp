#include "inputfile.h"

#include "syserror.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString tooLarge(const QString &path) { return path + QStringLiteral(": ") + systemErrorText(EFBIG); }
QString notRegular(const QString &path)
{
    return path + QStringLiteral(": ") + systemErrorText(EINVAL) + QStringLiteral(" (not a regular file)");
}

} // namespace

QString OpenInputFile(QFile &file, qint64 maxBytes)
{
    const QString path = file.fileName();
#ifdef Q_OS_UNIX
    // Opened without waiting, so a pipe with no writer or a device never holds the program; the
    // type is judged on what was opened, not on a name that may change meanwhile.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return path + QStringLiteral(": ") + systemErrorText(errno);
    struct stat st
    {};
    QString refusal;
    if (::fstat(fd, &st) != 0)
        refusal = path + QStringLiteral(": ") + systemErrorText(errno);
    else if (S_ISDIR(st.st_mode))
        refusal = path + QStringLiteral(": ") + systemErrorText(EISDIR);
    else if (!S_ISREG(st.st_mode))
        refusal = notRegular(path);
    else if (maxBytes >= 0 && st.st_size > maxBytes)
        refusal = tooLarge(path);
    if (!refusal.isEmpty()) {
        ::close(fd);
        return refusal;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return path + QStringLiteral(": ") + file.errorString();
    }
    return {};
#else
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return notRegular(path);
    if (!file.open(QIODevice::ReadOnly))
        return path + QStringLiteral(": ") + file.errorString();
    if (maxBytes >= 0 && file.size() > maxBytes) {
        file.close();
        return tooLarge(path);
    }
    return {};
#endif
}

QString ReadInputFile(const QString &path, qint64 maxBytes, QByteArray &bytes)
{
    bytes.clear();
    QFile file(path);
    if (QString error = OpenInputFile(file, maxBytes); !error.isEmpty())
        return error;
    // The file may grow after it was measured: never more than the limit is taken in.
    bytes = maxBytes >= 0 ? file.read(maxBytes + 1) : file.readAll();
    if (file.error() != QFileDevice::NoError) {
        bytes.clear();
        return path + QStringLiteral(": ") + file.errorString();
    }
    if (maxBytes >= 0 && bytes.size() > maxBytes) {
        bytes.clear();
        return tooLarge(path);
    }
    return {};
}
