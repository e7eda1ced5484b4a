// The trainer's window tests need one QApplication for the whole run, on
// the offscreen platform unless told otherwise, in English unless a test
// asks for the user's language.

#include "Translation.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

int main(int argc, char **argv)
{
    // Listed, as CMake does while building them, the tests need no Qt, which
    // would make a runtime folder in the build's temporary folder.
    if (std::find_if(argv, argv + argc, [](const char *arg) {
            return std::string_view(arg) == "--gtest_list_tests";
        }) != argv + argc) {
        testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tonvera::UseUserLanguage();
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
