#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// Largest picture file the program reads (logo, graph pictures).
inline constexpr qint64 PictureFileLimit = qint64{64} * 1024 * 1024;
// Largest picture Qt may decode, in megabytes of pixels.
inline constexpr int PictureAllocationLimitMb = 256;

// Opens `file` (named already) for reading only when it is a regular file of at most `maxBytes`
// (no limit when negative). A pipe or device is refused at once, without blocking. Empty on
// success, else the system's text.
QString OpenInputFile(QFile &file, qint64 maxBytes = -1);

// The whole of a regular file of at most `maxBytes`; empty on success, else why not.
QString ReadInputFile(const QString &path, qint64 maxBytes, QByteArray &bytes);
