#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include "data/outputfile.h"

// Checks of a finished output before it replaces its target. Each returns empty when the data is
// sound, otherwise what is wrong.

// A PDF document: ends with its trailer ("startxref" … "%%EOF") and its page tree holds `pageCount` pages.
QString CheckPdfDocument(const QByteArray &bytes, int pageCount);

// The same check of a PDF document seen piece by piece as it is written, holding only its start,
// its end and the page tree node being read.
class PdfStreamCheck final : public OutputStreamCheck
{
public:
    explicit PdfStreamCheck(int pageCount) : m_pageCount(pageCount) {}
    void feed(const char *data, qint64 size) override;
    QString result() override;
    // The pages the document's page tree will hold, when known only once they are written.
    void setPageCount(int pageCount) { m_pageCount = pageCount; }

private:
    int m_pageCount;
    QByteArray m_head;    // the first bytes
    QByteArray m_tail;    // the last bytes
    QByteArray m_pending; // what a page tree node cut by the end of a piece needs from the next
    int m_pages = -1;     // the largest page count a page tree node named so far

    // Reads the page counts named in what is pending.
    void scan();
};
// A picture in `format` ("gif", "bmp", "jpeg", "tiff") that reads back at `size`.
QString CheckPicture(const QByteArray &bytes, const char *format, QSize size);
// An SVG picture that reads back.
QString CheckSvgPicture(const QByteArray &bytes);
