// play through a stand-in for the sound server (play/FakePulseSimple.cpp)
// that plays in real time into a file: what play sends is exactly what
// render writes, from the first sample on, and --echo shows each sign once
// the stream's own clock says its first sample is heard, never before.

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tonvera::test {
namespace {

using Clock = std::chrono::steady_clock;

struct Echo {
    std::string shown;
    std::vector<Clock::time_point> times; // when each byte arrived
    int status = -1;
};

// Runs play with the stand-in, reading its standard output byte by byte.
Echo PlayWithEcho(const TempDir &dir, const std::vector<std::string> &args)
{
    int out[2];
    if (::pipe(out) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        if (::chdir(dir.path().c_str()) != 0)
            ::_exit(127);
        ::setenv("LC_ALL", "C.UTF-8", 1);
        ::setenv("LD_LIBRARY_PATH", FAKE_PULSE_DIR, 1);
        ::setenv("FAKE_PULSE_SAMPLES", "played.raw", 1);
        ::setenv("FAKE_PULSE_START", "start.txt", 1);
        std::vector<char *> argv{const_cast<char *>(TONVERA_CLI)};
        for (const std::string &arg : args)
            argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(TONVERA_CLI, argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    Echo echo;
    char byte;
    while (::read(out[0], &byte, 1) == 1) {
        echo.times.push_back(Clock::now());
        echo.shown += byte;
    }
    ::close(out[0]);
    int waited = 0;
    ::waitpid(child, &waited, 0);
    echo.status = WIFEXITED(waited) ? WEXITSTATUS(waited) : 128 + WTERMSIG(waited);
    return echo;
}

TEST(CliPlay, SendsTheRenderedSamplesAndEchoesEachSignAsItIsHeard)
{
    TempDir dir;
    WriteFile(dir / "lesson.txt", "ETE");
    const std::vector<std::string> sound{"--wpm", "12", "--spacing", "standard"};
    std::vector<std::string> render{"render", "-o", "lesson.wav", "lesson.txt"};
    render.insert(render.end(), sound.begin(), sound.end());
    ASSERT_EQ(RunCli(dir.path(), {.args = render}).status, 0);
    std::vector<std::string> play{"play", "--echo", "lesson.txt"};
    play.insert(play.end(), sound.begin(), sound.end());

    const Echo echo = PlayWithEcho(dir, play);
    ASSERT_EQ(echo.status, 0);
    const std::string played = ReadFile(dir / "played.raw");
    const std::string rendered = ReadFile(dir / "lesson.wav").substr(44);
    EXPECT_EQ(played.size(), rendered.size()) << "no silence before the first sign";
    EXPECT_TRUE(played == rendered) << "the samples render writes";

    // At 12 WPM a dot is 4410 samples: E at 0, T after E and a sign gap of
    // three dots (17640), E after T and another (44100). The stand-in hears
    // sample P at its start + P / 44100 s + 50 ms.
    ASSERT_EQ(echo.shown, "ETE");
    const Clock::time_point start{
        std::chrono::nanoseconds(std::stoll(ReadFile(dir / "start.txt")))};
    const std::int64_t firstSample[] = {0, 17640, 44100};
    const auto heard = [&](std::int64_t sample) {
        return start + std::chrono::microseconds(sample * 1'000'000 / 44100 + 50'000);
    };
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const auto offset = std::chrono::duration_cast<std::chrono::microseconds>(
            echo.times[k] - heard(firstSample[k]));
        std::printf("sign %zu shown %+.1f ms from its sound\n", k, double(offset.count()) / 1000.0);
        EXPECT_GE(offset.count(), -1000) << "shown before it was heard";
        if (k + 1 < 3) {
            EXPECT_LT(echo.times[k], heard(firstSample[k + 1])) << "shown after the next sign";
        }
    }
}

TEST(CliPlay, SaysWhichPackageHoldsTheSoundLibraryItCannotLoad)
{
    // A libpulse-simple.so.0 that is no library stands for a missing one:
    // the loader refuses both, and the tests cannot take the real one away.
    TempDir dir;
    WriteFile(dir / "libpulse-simple.so.0", "");
    const CliResult run =
        RunCli(dir.path(), {.args = {"play"},
                            .input = "E",
                            .environment = {{"LD_LIBRARY_PATH", dir.path().string()}}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.err.rfind("tonvera-cli play: no audio output: the sound server's client library "
                            "cannot be loaded (Debian's package libpulse0 has it): ",
                            0),
              0u)
        << run.err;
}

} // namespace
} // namespace tonvera::test
