#pragma once

// A learner of their own for a page's tests: settings, history and the
// sound server's stand-in in a temporary folder, the window shown, and
// sound rendered by tonvera-cli as a learner's recording would be.

#include "TrainerWindow.h"

#include "../TestFiles.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace tonvera::trainer {

class PageTest : public testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
        ::setenv("FAKE_PULSE_SAMPLES", (dir_ / "samples").c_str(), 1);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }
    void TearDown() override
    {
        ::unsetenv("FAKE_PULSE_RECORDING");
        ::unsetenv("FAKE_PULSE_REFUSE");
    }

    // Ctrl and the page's number, as the learner reaches it.
    QWidget *Open(int number)
    {
        QTest::keyClick(&window_, Qt::Key(Qt::Key_0 + number), Qt::ControlModifier);
        return window_.Pages()->currentWidget();
    }

    template <typename Widget> Widget *Find(const char *name)
    {
        auto *widget =
            window_.Pages()->currentWidget()->findChild<Widget *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    void Settings(const std::string &text) const
    {
        std::filesystem::create_directories(dir_ / "config/tonvera");
        std::ofstream(dir_ / "config/tonvera/tonvera-cli.conf") << text;
    }

    // text keyed by tonvera-cli render into a WAV in the folder (22050 Hz,
    // as the sound server records).
    std::string Rendered(const std::string &text, const std::string &options,
                         const char *name = "keyed.wav") const
    {
        test::WriteFile(dir_ / "keyed.txt", text);
        const std::string wav = (dir_ / name).string();
        const std::string command = std::string(TONVERA_CLI) + " render --rate 22050 " + options +
                                    " -o '" + wav + "' '" + (dir_ / "keyed.txt").string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return wav;
    }

    // The output of a command, run with the test's folders.
    static std::string Output(const std::string &command)
    {
        std::string output;
        if (std::FILE *pipe = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                output.append(buffer, got);
            ::pclose(pipe);
        }
        return output;
    }

    test::TempDir dir_;
    TrainerWindow window_;
};

} // namespace tonvera::trainer
