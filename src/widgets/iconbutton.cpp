#include "widgets/iconbutton.h"

#include <QPushButton>

#include "widgets/iconsonshow.h"

QPushButton *iconButton(const QString &name, const QString &caption, const QString &hint, QStyle::StandardPixmap icon,
                        QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    setStandardIconOnShow(button, icon);
    button->setAutoDefault(false);
    return button;
}
