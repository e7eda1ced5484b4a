#pragma once

// Places a top-level window by its outer frame, title bar and borders
// included. A window manager's frame is known only once the window has been
// mapped into it; until then the frame is taken to be the window itself,
// which is exact where there is no window manager, and the window is placed
// again, once, when the window manager has framed and activated it.
//
// Under a scale factor Qt places windows at whole pixels of its own scaled
// units, which at 1.5 reach only two of every three screen pixels. On X11
// the window is therefore placed in screen pixels before it is first mapped,
// with the same rule applied to its size and the screen's in screen pixels.

#include <QRect>
#include <QWidget>

#include <functional>

namespace tonvera {

// Where the top-left corner of an outer frame of the given size goes in the
// area, all in the same pixels; scale is their size in Qt's scaled pixels.
using FramePlacement = std::function<QPoint(QSize frame, const QRect &area, double scale)>;

// The top-left corner of an outer frame of the given size in the middle of
// the desktop, any half pixel dropped, never above or left of reach.
QPoint CentredFrameTopLeft(QSize frame, const QRect &desktop, QPoint reach);

// The top-left corner of a file dialog's frame: centred across the monitor,
// its top a third of the way down the height the frame leaves free.
QPoint FileDialogFrameTopLeft(QSize frame, const QRect &monitor);

// Places the window's frame in the area (in Qt's scaled pixels) now and
// again when its window manager has framed it during its next showing.
void PlaceFrame(QWidget *window, const QRect &area, FramePlacement placement);

// PlaceFrame in the middle of the desktop.
void CentreFrame(QWidget *window, const QRect &desktop, QPoint reach);

} // namespace tonvera
