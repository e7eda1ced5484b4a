#include "WindowFonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace tonvera {

namespace {

// One family, the first installed: a second would be taken as a fallback,
// and fallbacks given are completed at once by a sort of every installed
// font, where a single family's are looked up only for a glyph it lacks. A
// family that is missing costs that sort too.
const QString &WindowFamily()
{
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char *name : {"MS Sans Serif", "Liberation Sans", "DejaVu Sans"})
            if (installed.contains(QLatin1String(name), Qt::CaseInsensitive))
                return QString::fromLatin1(name);
        return QString();
    }();
    return family;
}

} // namespace

QFont WindowFont(int pixelHeight, bool bold)
{
    QFont font;
    if (!WindowFamily().isEmpty())
        font.setFamily(WindowFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

} // namespace tonvera
