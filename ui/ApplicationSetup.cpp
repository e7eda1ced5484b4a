#include "ApplicationSetup.h"

#include "AccessibleValues.h"
#include "AfterFirstPaint.h"
#include "AnnouncedLabel.h"
#include "ErrorBox.h"
#include "LazyIconStyle.h"
#include "NoSettings.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tonvera {

bool SetUpApplication(QApplication &application)
{
    QApplication::setApplicationName(kApplicationTitle);
    QApplication::setDesktopFileName(QStringLiteral(TONVERA_APP_ID));
    // The SVG icon engine and the image plugins take longer to load than the
    // whole window takes to build.
    AfterFirstPaint(&application, [] {
        QApplication::setWindowIcon(QIcon(QString::fromLatin1(kApplicationIconPath)));
    });
    KeepNoSettings();
    InstallAccessibleValues();
    InstallAnnouncedLabels();
    UseLazyIconStyle();

    auto *qtTexts = new QTranslator(&application);
    if (!qtTexts->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qtTexts;
        return false;
    }
    QApplication::installTranslator(qtTexts);
    return true;
}

} // namespace tonvera
