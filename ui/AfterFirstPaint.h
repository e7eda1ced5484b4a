#pragma once

// What the first drawing of a window does not need waits until the user
// sees the window.

#include <QObject>

#include <functional>

namespace tonvera {

// Runs task once, after the first paint event that watched (a widget, or the
// application for any widget) receives has been handled.
void AfterFirstPaint(QObject *watched, std::function<void()> task);

} // namespace tonvera
