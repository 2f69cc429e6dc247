#include "report/outputchecks.h"

#include <QBuffer>
#include <QImageReader>
#include <QRegularExpression>
#include <QSvgRenderer>

QString CheckPdfDocument(const QByteArray &bytes, int pageCount)
{
    const QByteArray tail = bytes.right(1024).trimmed();
    if (!bytes.startsWith("%PDF-") || !tail.endsWith("%%EOF") || !tail.contains("startxref"))
        return QStringLiteral("the PDF document is incomplete");
    // Every page tree node names its page count; the root's is the largest.
    static const QRegularExpression count(QStringLiteral("/Type\\s*/Pages\\b[^>]*?/Count\\s+(\\d+)"));
    int pages = -1;
    auto matches = count.globalMatch(QString::fromLatin1(bytes));
    while (matches.hasNext())
        pages = std::max(pages, matches.next().captured(1).toInt());
    if (pages != pageCount)
        return QStringLiteral("the PDF document holds %1 pages instead of %2").arg(std::max(pages, 0)).arg(pageCount);
    return {};
}

QString CheckPicture(const QByteArray &bytes, const char *format, QSize size)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QImage image = reader.read();
    if (image.isNull())
        return QStringLiteral("the picture does not read back: ") + reader.errorString();
    if (image.size() != size)
        return QStringLiteral("the picture reads back at the wrong size");
    return {};
}

QString CheckSvgPicture(const QByteArray &bytes)
{
    return QSvgRenderer(bytes).isValid() ? QString() : QStringLiteral("the picture does not read back");
}
