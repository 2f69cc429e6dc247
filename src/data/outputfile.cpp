#include "outputfile.h"

#include "inplacewrite.h"
#include "syserror.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

QString OutputTargetRefusal(const QString &path)
{
    if (path.isEmpty())
        return systemErrorText(ENOENT);
#ifdef Q_OS_UNIX
    struct stat st
    {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        // A new name; a missing folder shows when the file is opened. A name too long, or one
        // through a file, would only fail when the finished file takes it, after others did.
        if (errno == ENOENT)
            return {};
        return path + QStringLiteral(": ") + systemErrorText(errno);
    }
    if (S_ISREG(st.st_mode))
        return {};
    if (S_ISDIR(st.st_mode))
        return path + QStringLiteral(": ") + systemErrorText(EISDIR);
    return path + QStringLiteral(": ") + systemErrorText(EINVAL) + QStringLiteral(" (not a regular file)");
#else
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return {};
    return path + QStringLiteral(": ") + systemErrorText(EINVAL) + QStringLiteral(" (not a regular file)");
#endif
}

QString SaveFileOpenFailure(const QString &path, const QSaveFile &file)
{
#ifdef Q_OS_UNIX
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0 && errno != ENOENT)
        return systemErrorText(errno);
#else
    Q_UNUSED(path);
#endif
    return file.errorString();
}

QString SyncSaveFile(QSaveFile &file)
{
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS)
        return systemErrorText(errno);
#else
    Q_UNUSED(file);
#endif
    return QString();
}

namespace {

// The size the system holds for the open file: a short write that went unnoticed shows here.
QString checkSize(QSaveFile &file, qint64 expected)
{
#ifdef Q_OS_UNIX
    struct stat st
    {};
    if (::fstat(file.handle(), &st) != 0)
        return systemErrorText(errno);
    if (st.st_size != expected)
        return systemErrorText(EIO);
#else
    if (file.size() != expected)
        return QStringLiteral("The file could not be written.");
#endif
    return {};
}

// Every byte to the disk, unbuffered: a short write is tried again for the rest, so a nearly full
// disk reports the system's own reason (ENOSPC) instead of a short count without one.
QString writeWhole(QSaveFile &file, const QByteArray &bytes)
{
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return file.errorString();
        done += n;
    }
    return {};
}

QString writeOne(QSaveFile &file, const OutputFile &out)
{
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return SaveFileOpenFailure(out.path, file);
    if (QString error = writeWhole(file, out.bytes); !error.isEmpty())
        return error;
    if (QString error = SyncSaveFile(file); !error.isEmpty())
        return error;
    return checkSize(file, out.bytes.size());
}

} // namespace

QString WriteOutputFiles(const std::vector<OutputFile> &files)
{
    for (const OutputFile &out : files) {
        if (QString refusal = OutputTargetRefusal(out.path); !refusal.isEmpty())
            return refusal;
        if (out.check)
            if (QString broken = out.check(out.bytes); !broken.isEmpty())
                return out.path + QStringLiteral(": ") + broken;
    }
    std::vector<std::unique_ptr<QSaveFile>> open;
    QString error;
    for (const OutputFile &out : files) {
        open.push_back(std::make_unique<QSaveFile>(out.path));
        error = writeOne(*open.back(), out);
        if (!error.isEmpty())
            break;
    }
    for (std::size_t i = 0; error.isEmpty() && i < open.size(); ++i) {
        // The target may have been replaced meanwhile by something that is no file.
        if (QString refusal = OutputTargetRefusal(files[i].path); !refusal.isEmpty())
            error = refusal;
        else if (!open[i]->commit())
            error = open[i]->errorString();
    }
    if (!error.isEmpty())
        for (auto &file : open)
            if (file->isOpen())
                file->cancelWriting();
    return error;
}

QString WriteOutputFile(const QString &path, const QByteArray &bytes, const OutputCheck &check, OutputFallback fallback)
{
    if (fallback == OutputFallback::InPlace) {
        // A folder that takes no temporary file around a file that may be written: written in
        // place, with the old contents kept aside until the new ones read back whole.
        QSaveFile probe(path);
        const QFileInfo existing(path);
        if (OutputTargetRefusal(path).isEmpty() && existing.isFile() && existing.isWritable()
            && !probe.open(QIODevice::WriteOnly)) {
            if (check)
                if (QString broken = check(bytes); !broken.isEmpty())
                    return path + QStringLiteral(": ") + broken;
            return overwriteInPlace(path, bytes);
        }
        if (probe.isOpen())
            probe.cancelWriting();
    }
    return WriteOutputFiles({OutputFile{path, bytes, check}});
}
