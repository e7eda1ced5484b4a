// The window tests need one QApplication for the whole run. They run on the
// offscreen platform unless told otherwise, so listing them needs no display.

#include "NoSettings.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tonvera"));
    tonvera::KeepNoSettings();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
