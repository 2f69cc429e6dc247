#pragma once

#include <QString>
#include <QStyle>

class QPushButton;
class QWidget;

// A named push button with a hint and a standard icon taken at its first show; it never becomes
// the default button by taking the focus. The pages' buttons and the graph strip's start here.
QPushButton *iconButton(const QString &name, const QString &caption, const QString &hint, QStyle::StandardPixmap icon,
                        QWidget *parent);
