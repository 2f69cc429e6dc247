#pragma once

#include <QWidget>

// Puts the keyboard focus on the first control of `container` that Tab reaches (in its tab order),
// with its focus frame showing, so a window opens with a visible focus where the user starts, not
// on a tab bar or nowhere.
// False when the container holds no such control.
inline bool focusFirstControl(QWidget *container)
{
    if (!container)
        return false;
    for (QWidget *w = container->nextInFocusChain(); w && w != container; w = w->nextInFocusChain()) {
        if (!container->isAncestorOf(w) || !w->isVisibleTo(container) || !w->isEnabled()
            || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        w->setFocus(Qt::TabFocusReason);
        // Shown with its focus frame at once, as after a Tab, not only once a key is pressed.
        container->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        return true;
    }
    return false;
}
