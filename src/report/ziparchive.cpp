#include "report/ziparchive.h"

#include <zip.h>

#include <QLibrary>

#include <memory>

// libzip is loaded at the first archive rather than linked: linked, it and its own libraries
// (libcrypto, libbz2) would be loaded at every start of both programs for a command few runs use.

namespace {

// The libzip functions the archive uses, resolved from the library at its first use.
struct LibZip
{
    decltype(&zip_error_init) errorInit = nullptr;
    decltype(&zip_error_strerror) errorText = nullptr;
    decltype(&zip_source_buffer_create) bufferCreate = nullptr;
    decltype(&zip_source_buffer) buffer = nullptr;
    decltype(&zip_source_keep) keep = nullptr;
    decltype(&zip_source_free) sourceFree = nullptr;
    decltype(&zip_source_stat) sourceStat = nullptr;
    decltype(&zip_source_open) sourceOpen = nullptr;
    decltype(&zip_source_read) sourceRead = nullptr;
    decltype(&zip_source_close) sourceClose = nullptr;
    decltype(&zip_source_error) sourceError = nullptr;
    decltype(&zip_stat_init) statInit = nullptr;
    decltype(&zip_open_from_source) openFromSource = nullptr;
    decltype(&zip_file_add) fileAdd = nullptr;
    decltype(&zip_set_file_compression) setCompression = nullptr;
    decltype(&zip_strerror) archiveError = nullptr;
    decltype(&zip_close) close = nullptr;
    decltype(&zip_discard) discard = nullptr;
    QString failure; // why the library or one of its functions is missing

    LibZip()
    {
        QLibrary library(QStringLiteral(PELNIX_LIBZIP_SONAME));
        if (!library.load()) {
            failure = QStringLiteral("the zip library could not be loaded (%1)").arg(library.errorString());
            return;
        }
        const auto resolve = [&](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
            if (!function && failure.isEmpty())
                failure = QStringLiteral("the zip library lacks %1").arg(QLatin1String(name));
        };
        resolve(errorInit, "zip_error_init");
        resolve(errorText, "zip_error_strerror");
        resolve(bufferCreate, "zip_source_buffer_create");
        resolve(buffer, "zip_source_buffer");
        resolve(keep, "zip_source_keep");
        resolve(sourceFree, "zip_source_free");
        resolve(sourceStat, "zip_source_stat");
        resolve(sourceOpen, "zip_source_open");
        resolve(sourceRead, "zip_source_read");
        resolve(sourceClose, "zip_source_close");
        resolve(sourceError, "zip_source_error");
        resolve(statInit, "zip_stat_init");
        resolve(openFromSource, "zip_open_from_source");
        resolve(fileAdd, "zip_file_add");
        resolve(setCompression, "zip_set_file_compression");
        resolve(archiveError, "zip_strerror");
        resolve(close, "zip_close");
        resolve(discard, "zip_discard");
        // Kept loaded for the rest of the run: the functions above point into it.
    }
};

const LibZip &libZip()
{
    static const LibZip loaded;
    return loaded;
}

} // namespace

std::optional<QByteArray> ZipArchive(const std::vector<ArchiveEntry> &entries, QString *error)
{
    const auto fail = [error](const QString &why) -> std::optional<QByteArray> {
        if (error)
            *error = QStringLiteral("The archive could not be made: ") + why;
        return std::nullopt;
    };
    for (const ArchiveEntry &entry : entries)
        if (entry.name.isEmpty())
            return fail(QStringLiteral("an entry has no name"));
    const LibZip &zip = libZip();
    if (!zip.failure.isEmpty())
        return fail(zip.failure);
    const auto errorText = [&zip](zip_error_t *e) { return QString::fromUtf8(zip.errorText(e)); };
    const auto sourceFree = [&zip](zip_source_t *s) { zip.sourceFree(s); };

    zip_error_t zipError;
    zip.errorInit(&zipError);
    std::unique_ptr<zip_source_t, decltype(sourceFree)> memory(zip.bufferCreate(nullptr, 0, 0, &zipError), sourceFree);
    if (!memory)
        return fail(errorText(&zipError));
    zip_t *archive = zip.openFromSource(memory.get(), ZIP_TRUNCATE, &zipError);
    if (!archive)
        return fail(errorText(&zipError));
    zip.keep(memory.get()); // the archive's close would free it; its bytes are read after
    for (const ArchiveEntry &entry : entries) {
        zip_source_t *contents = zip.buffer(archive, entry.bytes.constData(),
                                            static_cast<zip_uint64_t>(entry.bytes.size()), 0);
        const zip_int64_t index = contents ? zip.fileAdd(archive, entry.name.toUtf8().constData(), contents,
                                                         ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                                           : -1;
        if (index < 0) {
            const QString why = QString::fromUtf8(zip.archiveError(archive));
            if (contents)
                zip.sourceFree(contents);
            zip.discard(archive);
            return fail(entry.name + QStringLiteral(": ") + why);
        }
        zip.setCompression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
    }
    if (zip.close(archive) != 0) {
        const QString why = QString::fromUtf8(zip.archiveError(archive));
        zip.discard(archive);
        return fail(why);
    }
    zip_stat_t stat;
    zip.statInit(&stat);
    if (zip.sourceStat(memory.get(), &stat) != 0 || zip.sourceOpen(memory.get()) != 0)
        return fail(errorText(zip.sourceError(memory.get())));
    QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip.sourceRead(memory.get(), bytes.data(), stat.size);
    zip.sourceClose(memory.get());
    if (read != static_cast<zip_int64_t>(stat.size))
        return fail(QStringLiteral("its bytes could not be read back"));
    return bytes;
}
