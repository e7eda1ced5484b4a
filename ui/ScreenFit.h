#pragma once

// The main window has a fixed size that the user cannot shrink. Where it is
// larger than the screen's free area (a large scale on a small screen), it
// stays placed with its top-left corner in view, and the program says once
// on standard error at which scale it would fit.

#include <QSize>
#include <QString>
#include <QWidget>

#include <optional>

namespace tonvera {

// The QT_SCALE_FACTOR at or below which a window fits the free area, for a
// window of the given client size whose frame adds the given margins, now
// shown at scaleFactor; all sizes in the window's own pixels, those of the
// present scale. Rounded down to a twentieth; none where the window fits.
std::optional<double> ScaleFactorThatFits(QSize client, QSize frameMargins, QSize available,
                                          double scaleFactor);

// The line said where the window does not fit, or an empty text.
QString ScreenFitWarning(QSize client, QSize frameMargins, QSize available, double scaleFactor);

// Says it once, when the window is first drawn and its frame is known.
void WarnIfLargerThanScreen(QWidget *window);

} // namespace tonvera
