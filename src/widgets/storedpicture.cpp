#include "widgets/storedpicture.h"

#include <cstring>
#include <memory>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include "data/inputfile.h"
#include "data/outputfile.h"

namespace {

// The file: this mark, the key's digest, width and height (little-endian), then the pixels as
// premultiplied ARGB, row by row without padding.
constexpr char Mark[8] = {'P', 'L', 'X', 'P', 'I', 'C', '1', '\n'};
constexpr qsizetype DigestBytes = 32;
constexpr qsizetype HeaderBytes = sizeof(Mark) + DigestBytes + 8;
constexpr QImage::Format StoredFormat = QImage::Format_ARGB32_Premultiplied;

QByteArray digest(const QByteArray &key) { return QCryptographicHash::hash(key, QCryptographicHash::Sha256); }

qsizetype pixelBytes(const QSize &pixels) { return qsizetype(pixels.width()) * pixels.height() * 4; }

// The stored picture, drawn straight from the file mapped into memory (the image unmaps it when it
// goes): read into memory and copied into an image, its pixels would be copied twice more.
QImage readStored(const QString &path, const QByteArray &keyDigest, const QSize &pixels)
{
    auto file = std::make_unique<QFile>(path);
    const qint64 size = HeaderBytes + pixelBytes(pixels);
    if (!OpenInputFile(*file, size).isEmpty() || file->size() != size)
        return {};
    const uchar *bytes = file->map(0, size);
    if (!bytes)
        return {};
    const auto *text = reinterpret_cast<const char *>(bytes);
    const char *dimensions = text + sizeof(Mark) + DigestBytes;
    if (std::memcmp(text, Mark, sizeof(Mark)) != 0 || QByteArrayView(text + sizeof(Mark), DigestBytes) != keyDigest
        || qFromLittleEndian<qint32>(dimensions) != pixels.width()
        || qFromLittleEndian<qint32>(dimensions + 4) != pixels.height())
        return {};
    return QImage(
        bytes + HeaderBytes, pixels.width(), pixels.height(), qsizetype(pixels.width()) * 4, StoredFormat,
        [](void *mapped) { delete static_cast<QFile *>(mapped); }, file.release());
}

QByteArray storedBytes(const QImage &picture, const QByteArray &keyDigest)
{
    const QImage image = picture.convertToFormat(StoredFormat);
    QByteArray bytes;
    bytes.reserve(HeaderBytes + pixelBytes(image.size()));
    bytes.append(Mark, sizeof(Mark));
    bytes.append(keyDigest);
    char size[8];
    qToLittleEndian<qint32>(image.width(), size);
    qToLittleEndian<qint32>(image.height(), size + 4);
    bytes.append(size, sizeof(size));
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(image.constScanLine(y)), rowBytes);
    return bytes;
}

} // namespace

QImage StoredPicture(const QString &folder, const QString &name, const QByteArray &key, const QSize &pixels,
                     const std::function<QImage(const QSize &)> &draw)
{
    if (pixels.isEmpty())
        return draw(pixels);
    const QString path = QDir(folder).filePath(name);
    const QByteArray keyDigest = digest(key);
    if (QImage stored = readStored(path, keyDigest, pixels); !stored.isNull())
        return stored;
    const QImage drawn = draw(pixels);
    if (drawn.size() == pixels && QDir().mkpath(folder))
        WriteOutputFile(path, storedBytes(drawn, keyDigest)); // not kept: drawn again next time
    return drawn;
}
