// tonvera-trainer: the learner's course, progress and settings in a window,
// on the libraries, settings file and history that tonvera-cli uses. Sound
// plays off the window's thread.

#include "DisplayNeeded.h"
#include "TrainerWindow.h"

#include "Translation.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    tonvera::UseUserLanguage();
    const auto application = tonvera::CreateApplicationOrExit(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tonvera-trainer"));
    QApplication::setApplicationVersion(QStringLiteral(TONVERA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(TONVERA_APP_ID ".Trainer"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/" TONVERA_APP_ID ".svg")));
    tonvera::trainer::TrainerWindow window;
    window.show();
    return QApplication::exec();
}
