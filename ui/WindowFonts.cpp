/*
 * Builds a font from an ordered family list, so Qt tries the next name when one is not installed.
 */
#include "WindowFonts.h"

#include <QStringList>

namespace tonvera {

QFont WindowFont(int pixelHeight, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

} // namespace tonvera
