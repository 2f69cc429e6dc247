#include "report/outputchecks.h"

#include <QBuffer>
#include <QImageReader>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace {

constexpr qsizetype TailBytes = 1024;

} // namespace

void PdfStreamCheck::feed(const char *data, qint64 size)
{
    const QByteArrayView piece(data, size);
    if (m_head.size() < 5)
        m_head += piece.first(std::min<qsizetype>(piece.size(), 5 - m_head.size()));
    m_tail += piece;
    if (m_tail.size() > 2 * TailBytes)
        m_tail = m_tail.right(TailBytes);

    m_pending += piece;
    // Read in large pieces: a writer hands over a few bytes at a time.
    if (m_pending.size() >= 64 * 1024)
        scan();
}

void PdfStreamCheck::scan()
{
    // Every page tree node names its page count; the root's is the largest.
    static const QRegularExpression count(QStringLiteral("/Type\\s*/Pages\\b[^>]*?/Count\\s+(\\d+)"));
    const QString text = QString::fromLatin1(m_pending);
    auto matches = count.globalMatch(text);
    qsizetype searched = 0;
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        m_pages = std::max(m_pages, match.captured(1).toInt());
        searched = match.capturedEnd();
    }
    // Kept for the next piece: a node not yet closed, else enough to hold a name cut in two.
    const qsizetype open = m_pending.lastIndexOf("/Pages");
    if (open >= searched && m_pending.indexOf('>', open) < 0)
        m_pending = m_pending.mid(std::max<qsizetype>(searched, m_pending.lastIndexOf("/Type", open)));
    else
        m_pending = m_pending.right(std::min<qsizetype>(m_pending.size() - searched, 32));
}

QString PdfStreamCheck::result()
{
    scan();
    const QByteArray tail = m_tail.right(TailBytes).trimmed();
    if (!m_head.startsWith("%PDF-") || !tail.endsWith("%%EOF") || !tail.contains("startxref"))
        return QStringLiteral("the PDF document is incomplete");
    if (m_pages != m_pageCount)
        return QStringLiteral("the PDF document holds %1 pages instead of %2").arg(std::max(m_pages, 0)).arg(m_pageCount);
    return {};
}

QString CheckPdfDocument(const QByteArray &bytes, int pageCount)
{
    PdfStreamCheck check(pageCount);
    check.feed(bytes.constData(), bytes.size());
    return check.result();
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
