#pragma once

#include <QFont>

namespace tonvera {

// The window's sans-serif face at a height in pixels. "MS Sans Serif" where
// it is installed; elsewhere a face with Cyrillic glyphs at the same height.
QFont WindowFont(int pixelHeight, bool bold = false);

} // namespace tonvera
