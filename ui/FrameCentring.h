#pragma once

// Puts a top-level window's outer frame, title bar and borders included, in
// the middle of the desktop. A window manager's frame is known only once the
// window has been mapped into it; until then the frame is taken to be the
// window itself, which is exact where there is no window manager, and the
// window is placed again, once, when the real frame becomes known.

#include <QRect>
#include <QWidget>

namespace tonvera {

// The top-left corner of an outer frame of the given size in the middle of
// the desktop, any half pixel dropped, never above or left of reach.
QPoint CentredFrameTopLeft(QSize frame, const QRect &desktop, QPoint reach);

// Centres the window's frame now and again when its window manager's frame
// becomes known during its next showing.
void CentreFrame(QWidget *window, const QRect &desktop, QPoint reach);

} // namespace tonvera
