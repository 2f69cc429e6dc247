#pragma once

#include <functional>

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// A drawn picture kept between runs, so that a costly drawing (text in several fonts) is made once
// and read back at later starts: the stored pixels are the ones drawing would make again, as long
// as `key` names everything the drawing depends on.

// The picture `draw` makes at `pixels`, from `folder`/`name` when it holds one stored for `key`
// at that size, else drawn and stored there for the next time. The store is only a shortcut:
// a file that is missing, damaged or made for another key is drawn over, and one that cannot be
// written leaves the picture as drawn.
QImage StoredPicture(const QString &folder, const QString &name, const QByteArray &key, const QSize &pixels,
                     const std::function<QImage(const QSize &)> &draw);
