#include "WindowFonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace tonvera {

namespace {

// Asked for only where it is installed: a family that is missing costs a
// sort of every installed font in search of a substitute before each of
// the window's faces is first drawn.
const QStringList &WindowFamilies()
{
    static const QStringList families = [] {
        QStringList found = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
        const QString original = QStringLiteral("MS Sans Serif");
        if (QFontDatabase::families().contains(original, Qt::CaseInsensitive))
            found.prepend(original);
        return found;
    }();
    return families;
}

} // namespace

QFont WindowFont(int pixelHeight, bool bold)
{
    QFont font;
    font.setFamilies(WindowFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

} // namespace tonvera
