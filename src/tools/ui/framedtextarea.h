#pragma once

#include <QAbstractScrollArea>
#include <QPalette>
#include <QWidget>

// On a desktop scaled by a fraction (125 %, 150 %) the opaque viewport of a text area is rounded
// outwards and covers the top and left lines of its frame. The area paints its white ground itself,
// under the frame, and the viewport stays transparent, so the frame is whole at every scale.
inline void keepFrameWhole(QAbstractScrollArea *area)
{
    area->setBackgroundRole(QPalette::Base);
    area->setAutoFillBackground(true);
    area->viewport()->setAutoFillBackground(false);
}
