#pragma once

#include <functional>

#include <QImage>
#include <QPixmap>
#include <QSize>

// The program's own pictures, drawn rather than shipped as files so they scale to any size.

// The program's picture: the splash window, the main window's background, the welcome strip.
QImage programPicture(const QSize &size);
// The product picture of the about box.
QImage productPicture(const QSize &size);
// The small picture beside the web link.
QImage webLinkPicture(const QSize &size);
// The yellow square with a step number that marks the steps of an estimation.
QImage stepMarkerPicture(const QSize &size, int number);
// A small printer, the icon of the buttons that print.
QImage printerPicture(const QSize &size);

// The picture `draw` makes, at `size` device-independent pixels but drawn with the screen's pixel
// ratio, so it stays sharp on a scaled desktop (125 %, 200 %).
QPixmap screenPixmap(const QSize &size, const std::function<QImage(const QSize &)> &draw);
// The program's picture at `size` on this screen: the splash window, the main window and the
// welcome screen show the same picture, which is drawn once.
QPixmap programScreenPixmap(const QSize &size);
