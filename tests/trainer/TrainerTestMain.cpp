// The trainer's window tests need one QApplication for the whole run, on
// the offscreen platform unless told otherwise, in English unless a test
// asks for the user's language.

#include "Translation.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tonvera::UseUserLanguage();
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
