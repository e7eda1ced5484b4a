#include "ApplicationSetup.h"

#include "AccessibleValues.h"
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

namespace {

// Runs a task once the first window has been drawn: what that drawing does
// not need waits until the user sees the window.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QApplication &application, void (*task)()) : QObject(&application), task_(task)
    {
        application.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            qApp->removeEventFilter(this);
            // Queued: the drawing under way reaches the screen first.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    task_();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void (*task_)();
};

} // namespace

bool SetUpApplication(QApplication &application)
{
    QApplication::setApplicationName(kApplicationTitle);
    QApplication::setDesktopFileName(QStringLiteral(TONVERA_APP_ID));
    // The SVG icon engine and the image plugins take longer to load than the
    // whole window takes to build.
    new AfterFirstPaint(application, [] {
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
