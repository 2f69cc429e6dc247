#pragma once

#include <functional>

class QWidget;

// Runs `work` once, from the event loop, right after `window` was first painted: work that the
// first look of a window does not need (the window icon from the desktop's icon theme, whose
// first lookup reads the whole theme) then no longer delays that look.
void RunAfterFirstPaint(QWidget *window, std::function<void()> work);
