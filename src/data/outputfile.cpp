#include "outputfile.h"

#include "inplacewrite.h"
#include "syserror.h"

#include <QDir>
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

// What closing the file reports, asked before the file replaces its target: a network or quota
// file system may only now refuse data it took earlier, and the save file's own close at the commit
// does not pass that on. Every close flushes, so a closed duplicate asks without ending the file.
QString flushAsOnClose(QSaveFile &file)
{
#ifdef Q_OS_UNIX
    const int duplicate = ::dup(file.handle());
    if (duplicate < 0)
        return systemErrorText(errno);
    if (::close(duplicate) != 0 && errno != EINTR)
        return systemErrorText(errno);
#else
    Q_UNUSED(file);
#endif
    return {};
}

QString writeOne(QSaveFile &file, const OutputFile &out)
{
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return SaveFileOpenFailure(out.path, file);
    if (QString error = writeWhole(file, out.bytes); !error.isEmpty())
        return error;
    if (QString error = flushAsOnClose(file); !error.isEmpty())
        return error;
    if (QString error = SyncSaveFile(file); !error.isEmpty())
        return error;
    return checkSize(file, out.bytes.size());
}

// The targets a run of several files has replaced so far: each old file stays reachable under a
// second name beside it until all are in place, so a later file that cannot take its place gives
// every earlier target its old file back.
class ReplacedTargets
{
public:
    ReplacedTargets() = default;
    ReplacedTargets(const ReplacedTargets &) = delete;
    ReplacedTargets &operator=(const ReplacedTargets &) = delete;
    ~ReplacedTargets()
    {
        for (const Target &t : m_targets)
            if (!t.aside.isEmpty())
                QFile::remove(t.aside);
    }

    // Keeps the old file at `path` aside (a second link to it) before it is replaced.
    void keepAside(const QString &path)
    {
        Target t{path, {}, QFileInfo::exists(path)};
#ifdef Q_OS_UNIX
        if (t.existed) {
            const QFileInfo info(path);
            const QString aside = info.dir().filePath(QStringLiteral(".%1.%2.old").arg(info.fileName()).arg(::getpid()));
            QFile::remove(aside);
            if (::link(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0)
                t.aside = aside;
        }
#endif
        m_targets.push_back(t);
    }

    // The last target was not replaced after all: its old file needs no second name.
    void notReplaced()
    {
        if (!m_targets.back().aside.isEmpty())
            QFile::remove(m_targets.back().aside);
        m_targets.pop_back();
    }

    // Every target replaced so far gets its old file back; one that was new goes.
    void putBack()
    {
        for (Target &t : m_targets) {
#ifdef Q_OS_UNIX
            if (!t.aside.isEmpty()
                && ::rename(QFile::encodeName(t.aside).constData(), QFile::encodeName(t.path).constData()) == 0)
                t.aside.clear();
#endif
            if (!t.existed)
                QFile::remove(t.path);
        }
    }

private:
    struct Target
    {
        QString path;
        QString aside;
        bool existed = false;
    };
    std::vector<Target> m_targets;
};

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
    ReplacedTargets replaced;
    for (std::size_t i = 0; error.isEmpty() && i < open.size(); ++i) {
        // The target may have been replaced meanwhile by something that is no file.
        if (QString refusal = OutputTargetRefusal(files[i].path); !refusal.isEmpty()) {
            error = refusal;
            break;
        }
        if (open.size() > 1)
            replaced.keepAside(files[i].path);
        if (!open[i]->commit()) {
            error = open[i]->errorString();
            if (open.size() > 1)
                replaced.notReplaced();
            replaced.putBack();
        }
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

// Passes every write on to the save file and shows it to the check, counting what went through.
class StreamedOutputFile::Tap final : public QIODevice
{
public:
    Tap(QSaveFile &file, OutputStreamCheck *check) : m_file(file), m_check(check) {}
    bool isSequential() const override { return true; }
    qint64 written() const { return m_written; }
    // The system's reason of the first write that failed; empty while every write went through.
    const QString &failure() const { return m_failure; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        const qint64 n = m_file.write(data, size);
        if (n != size) {
            if (m_failure.isEmpty())
                m_failure = m_file.errorString();
            return -1;
        }
        if (m_check)
            m_check->feed(data, size);
        m_written += size;
        return size;
    }

private:
    QSaveFile &m_file;
    OutputStreamCheck *m_check;
    qint64 m_written = 0;
    QString m_failure;
};

StreamedOutputFile::StreamedOutputFile(const QString &path, std::unique_ptr<OutputStreamCheck> check)
    : m_path(path), m_file(std::make_unique<QSaveFile>(path)), m_check(std::move(check))
{
    m_tap = std::make_unique<Tap>(*m_file, m_check.get());
}

StreamedOutputFile::~StreamedOutputFile()
{
    if (m_file->isOpen())
        m_file->cancelWriting();
}

QString StreamedOutputFile::open()
{
    if (QString refusal = OutputTargetRefusal(m_path); !refusal.isEmpty())
        return refusal;
    if (!m_file->open(QIODevice::WriteOnly))
        return SaveFileOpenFailure(m_path, *m_file);
    m_tap->open(QIODevice::WriteOnly);
    return {};
}

QIODevice *StreamedOutputFile::device() { return m_tap.get(); }

QString StreamedOutputFile::finish()
{
    QString error;
    if (!m_file->isOpen())
        return QStringLiteral("The file could not be written: ") + m_path;
    if (!m_tap->failure().isEmpty())
        error = m_tap->failure();
    else if (!m_file->flush())
        error = m_file->errorString();
    else if (error = flushAsOnClose(*m_file); error.isEmpty())
        if (error = SyncSaveFile(*m_file); error.isEmpty())
            error = checkSize(*m_file, m_tap->written());
    if (error.isEmpty() && m_check)
        if (const QString broken = m_check->result(); !broken.isEmpty())
            error = m_path + QStringLiteral(": ") + broken;
    // The target may have been replaced meanwhile by something that is no file.
    if (error.isEmpty())
        error = OutputTargetRefusal(m_path);
    m_tap->close();
    if (error.isEmpty() && !m_file->commit())
        error = m_file->errorString();
    if (!error.isEmpty() && m_file->isOpen())
        m_file->cancelWriting();
    return error;
}
