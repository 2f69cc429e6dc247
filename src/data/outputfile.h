#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QSaveFile;

// Examines what is about to be written; returns empty when it is sound, otherwise why not.
using OutputCheck = std::function<QString(const QByteArray &bytes)>;

struct OutputFile
{
    QString path;
    QByteArray bytes;
    OutputCheck check; // optional
};

// What a single file's write does when its folder takes no temporary file.
enum class OutputFallback {
    None,    // fails with the system's reason
    InPlace, // an existing writable target is overwritten in place (see overwriteInPlace)
};

// Writes every file whole or not at all: each goes to a temporary file in its target's folder,
// is flushed to the disk and checked, and only when all of them are complete do they replace
// their targets; should one of several fail to take its place, those placed before it get their
// old files back. A target that exists must be a regular file (a link to one counts), and every
// name is checked before anything is written. On failure no target is touched, the temporary
// files are gone, and the system's text (or the check's reason) is returned; empty on success.
QString WriteOutputFiles(const std::vector<OutputFile> &files);
QString WriteOutputFile(const QString &path, const QByteArray &bytes, const OutputCheck &check = {},
                        OutputFallback fallback = OutputFallback::None);

// Why `path` may not be written: an existing target that is not a regular file, or a name the
// system refuses (too long, a folder in it that is a file). Empty for a regular file or a new name.
QString OutputTargetRefusal(const QString &path);

// The system's reason a save file could not open `path` where there is one (a read-only file
// system, a missing folder), else the save file's own text.
QString SaveFileOpenFailure(const QString &path, const QSaveFile &file);
// Puts the save file's data on the disk before it replaces the target, so a crash right after
// cannot leave an empty file behind. Empty when done, else the system's text.
QString SyncSaveFile(QSaveFile &file);

// Examines a streamed output as it is written: sees every byte once, in order, and tells at the
// end whether the whole is sound (empty) or what is wrong.
class OutputStreamCheck
{
public:
    virtual ~OutputStreamCheck() = default;
    virtual void feed(const char *data, qint64 size) = 0;
    virtual QString result() = 0;
};

// A file too large to hold in memory, written as it is made and still whole or not at all: the
// writer streams into device(), which goes to a temporary file in the target's folder; finish()
// puts the data on the disk, checks its size and `check`, and only then replaces the target.
// Destroyed unfinished (or after a failure), it leaves the target untouched and no temporary file.
class StreamedOutputFile
{
public:
    explicit StreamedOutputFile(const QString &path, std::unique_ptr<OutputStreamCheck> check = {});
    ~StreamedOutputFile();
    StreamedOutputFile(const StreamedOutputFile &) = delete;
    StreamedOutputFile &operator=(const StreamedOutputFile &) = delete;

    // Opens the temporary file. Empty when open, else the system's reason.
    QString open();
    // Where the data goes while open: a sequential, write-only device.
    QIODevice *device();
    // Empty when the file replaced its target, else why not (the system's text or the check's).
    QString finish();

private:
    class Tap;
    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<Tap> m_tap;
    std::unique_ptr<OutputStreamCheck> m_check;
};
