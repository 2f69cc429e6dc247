#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` over the existing file at `path` in place, for when no temporary file can be made
// beside it (a read-only folder around a writable file). The old contents are first copied to an
// owner-only file in `backupFolder` (the system's temporary folder when empty) and kept there
// until the new contents read back whole; a failed write puts them back. Returns an empty text
// on success, else the reason, which names the kept copy when even putting it back failed.
QString overwriteInPlace(const QString &path, const QByteArray &bytes, const QString &backupFolder = QString());
