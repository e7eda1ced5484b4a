#include "NoSettings.h"

#include <QSettings>

namespace tonvera {

void KeepNoSettings()
{
    // A path below a device file: reading finds nothing, writing fails quietly.
    const QString nowhere = QStringLiteral("/dev/null/tonvera-keeps-no-settings");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
}

} // namespace tonvera
