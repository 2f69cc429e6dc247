#include "report/ziparchive.h"

#include <zlib.h>

#include <QDateTime>
#include <QtEndian>

#include <algorithm>
#include <limits>

// The archive is written here on zlib, which the program loads anyway (Qt reads and writes
// through it): a zip library of its own would be loaded at every start of both programs.

namespace {

constexpr quint16 VersionNeeded = 20;           // 2.0: deflate
constexpr quint16 VersionMadeBy = (3 << 8) | 63; // on Unix, by a 6.3 writer: the attributes are Unix modes
constexpr quint32 ReadWriteFile = 0100666u << 16; // a regular file, read and write for all (less the umask)
constexpr quint16 MaximumCompression = 1u << 1;   // general purpose bits: deflated at the strongest level
constexpr quint16 Utf8Name = 1u << 11;            // the name is UTF-8 (said only where it is not ASCII)
constexpr quint16 Deflated = 8;
constexpr qsizetype EntryLimit = 0xffff; // without the ZIP64 extension
constexpr qint64 SizeLimit = std::numeric_limits<quint32>::max();

void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// The local time of now as MS-DOS keeps it in a zip: date and time, to two seconds.
struct DosStamp
{
    quint16 time = 0;
    quint16 date = 0;
};

DosStamp dosNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    DosStamp stamp;
    if (d.year() < 1980)
        return {0, (1u << 5) | 1u}; // 1980-01-01, the first day the format can hold
    stamp.date = static_cast<quint16>(((d.year() - 1980) << 9) | (d.month() << 5) | d.day());
    stamp.time = static_cast<quint16>((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
    return stamp;
}

// The raw deflate stream of `bytes` at the strongest level; nothing when zlib fails.
std::optional<QByteArray> deflated(const QByteArray &bytes)
{
    z_stream stream{};
    // Negative window bits: a raw stream, without zlib's own header and check value.
    if (deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(bytes.size()))),
                   Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    const auto written = static_cast<qsizetype>(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        return std::nullopt;
    out.truncate(written);
    return out;
}

struct CentralEntry
{
    QByteArray name;
    quint16 flags = MaximumCompression;
    quint32 crc = 0;
    quint32 packedSize = 0;
    quint32 size = 0;
    quint32 localOffset = 0;
};

} // namespace

std::optional<QByteArray> ZipArchive(const std::vector<ArchiveEntry> &entries, QString *error)
{
    const auto fail = [error](const QString &why) -> std::optional<QByteArray> {
        if (error)
            *error = QStringLiteral("The archive could not be made: ") + why;
        return std::nullopt;
    };
    // A later entry of a name replaces the contents of the earlier one, in its place.
    std::vector<const ArchiveEntry *> unique;
    for (const ArchiveEntry &entry : entries) {
        auto same = std::find_if(unique.begin(), unique.end(),
                                 [&entry](const ArchiveEntry *kept) { return kept->name == entry.name; });
        if (same == unique.end())
            unique.push_back(&entry);
        else
            *same = &entry;
    }
    if (static_cast<qsizetype>(unique.size()) > EntryLimit)
        return fail(QStringLiteral("too many files"));
    const DosStamp stamp = dosNow();
    QByteArray out;
    std::vector<CentralEntry> central;
    for (const ArchiveEntry *kept : unique) {
        const ArchiveEntry &entry = *kept;
        CentralEntry made;
        made.name = entry.name.toUtf8();
        if (made.name.isEmpty() || made.name.size() > 0xffff)
            return fail(entry.name + QStringLiteral(": the name cannot be stored"));
        if (std::any_of(made.name.begin(), made.name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            made.flags |= Utf8Name;
        if (entry.bytes.size() > SizeLimit)
            return fail(entry.name + QStringLiteral(": the file is too large"));
        const std::optional<QByteArray> packed = deflated(entry.bytes);
        if (!packed)
            return fail(entry.name + QStringLiteral(": it could not be compressed"));
        if (out.size() > SizeLimit || packed->size() > SizeLimit)
            return fail(QStringLiteral("the archive is too large"));
        made.crc = static_cast<quint32>(crc32(crc32(0, nullptr, 0),
                                              reinterpret_cast<const Bytef *>(entry.bytes.constData()),
                                              static_cast<uInt>(entry.bytes.size())));
        made.packedSize = static_cast<quint32>(packed->size());
        made.size = static_cast<quint32>(entry.bytes.size());
        made.localOffset = static_cast<quint32>(out.size());

        put32(out, 0x04034b50); // local file header
        put16(out, VersionNeeded);
        put16(out, made.flags);
        put16(out, Deflated);
        put16(out, stamp.time);
        put16(out, stamp.date);
        put32(out, made.crc);
        put32(out, made.packedSize);
        put32(out, made.size);
        put16(out, static_cast<quint16>(made.name.size()));
        put16(out, 0); // no extra field
        out.append(made.name);
        out.append(*packed);
        central.push_back(std::move(made));
    }
    if (out.size() > SizeLimit)
        return fail(QStringLiteral("the archive is too large"));
    const auto directoryOffset = static_cast<quint32>(out.size());
    for (const CentralEntry &made : central) {
        put32(out, 0x02014b50); // central directory header
        put16(out, VersionMadeBy);
        put16(out, VersionNeeded);
        put16(out, made.flags);
        put16(out, Deflated);
        put16(out, stamp.time);
        put16(out, stamp.date);
        put32(out, made.crc);
        put32(out, made.packedSize);
        put32(out, made.size);
        put16(out, static_cast<quint16>(made.name.size()));
        put16(out, 0); // no extra field
        put16(out, 0); // no comment
        put16(out, 0); // disk 0
        put16(out, 0); // internal attributes
        put32(out, ReadWriteFile);
        put32(out, made.localOffset);
        out.append(made.name);
    }
    if (out.size() > SizeLimit)
        return fail(QStringLiteral("the archive is too large"));
    const auto directorySize = static_cast<quint32>(out.size() - directoryOffset);
    put32(out, 0x06054b50); // end of central directory
    put16(out, 0);          // this disk
    put16(out, 0);          // the directory's disk
    put16(out, static_cast<quint16>(central.size()));
    put16(out, static_cast<quint16>(central.size()));
    put32(out, directorySize);
    put32(out, directoryOffset);
    put16(out, 0); // no comment
    return out;
}
