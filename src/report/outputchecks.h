#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

// Checks of a finished output before it replaces its target. Each returns empty when the data is
// sound, otherwise what is wrong.

// A PDF document: ends with its trailer ("startxref" … "%%EOF") and its page tree holds `pageCount` pages.
QString CheckPdfDocument(const QByteArray &bytes, int pageCount);
// A picture in `format` ("gif", "bmp", "jpeg", "tiff") that reads back at `size`.
QString CheckPicture(const QByteArray &bytes, const char *format, QSize size);
// An SVG picture that reads back.
QString CheckSvgPicture(const QByteArray &bytes);
