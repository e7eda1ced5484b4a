// Slow overall speeds and extra word spacing: lengths worked out by hand
// from the timing rules, against the files render writes.

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

namespace tonvera::test {
namespace {

struct SpeedCase {
    const char *fault;
    std::vector<std::string> options;
    std::string text;
    std::uint64_t samples;
};

// A rising speed: each word at the speed of its place, its gaps at its
// speed, every length exact (44.1 samples a millisecond).
const SpeedCase kSpeedUpCases[] = {
    // Standard spacing, words at 10, 15 and 20 WPM: E and the word gap, 8
    // dots of 120 ms; E and the word gap, 8 of 80 ms; E and the sign gap
    // owed at the end, 4 of 60 ms: 1840 ms.
    {"the speed not rising word by word",
     {"--spacing", "standard", "--speed-up", "10-20"},
     "E E E",
     81144},
    // Classic, words at 12 and 24 WPM: E, its gap, the sign gap (a dash)
    // and the blank (two dashes) at 100 ms a dot, 11 dots; then E, its gap
    // and the sign gap at 50 ms, 5 dots: 1350 ms.
    {"the classic blank keyed at the wrong speed", {"--speed-up", "12-24"}, "E E", 59535},
};

TEST(CliSpeed, SpeedUpKeysTheFirstWordAsThatSpeedDoes)
{
    // One word is keyed at FROM exactly as --wpm FROM keys it, sample for
    // sample: the rising speed changes the lengths and nothing else.
    TempDir dir;
    const std::string text = "PARIS";
    ASSERT_EQ(RunCli(dir.path(),
                     {.args = {"render", "--speed-up", "18-30", "-o", "up.wav"}, .input = text})
                  .status,
              0);
    ASSERT_EQ(
        RunCli(dir.path(), {.args = {"render", "--wpm", "18", "-o", "plain.wav"}, .input = text})
            .status,
        0);
    EXPECT_EQ(ReadFile(dir / "up.wav"), ReadFile(dir / "plain.wav"));
}

TEST(CliSpeed, SlowLessonsLastWhatTheRulesSay)
{
    const SpeedCase cases[] = {
        // Farnsworth: a word of PARIS with its word gap lasts 60 / s seconds
        // at an overall speed of s WPM, whatever the signs' speed: two words
        // at 4 WPM are 30 s, 1,323,000 samples.
        {"Farnsworth refused below 5 WPM",
         {"--wpm", "25", "--farnsworth", "4"},
         "PARIS PARIS ",
         1323000},
        // 2 WPM: two words are 60 s.
        {"the slowest overall speed refused",
         {"--wpm", "18", "--farnsworth", "2"},
         "PARIS PARIS ",
         2646000},
        // The window's timing at 11025 Hz, 10 ms dots: E is 111 + 111 + 331
        // samples, a blank 662, three times over: 553 + 1986 + 553.
        {"extra word space ignored in the classic spacing",
         {"--rate", "11025", "--dot", "10", "--word-space", "3"},
         "E E",
         3092},
        // 20 WPM standard: E 60 ms, the word gap 7 x 60 ms twice over, E, the
        // sign gap owed at the end 180 ms: 1140 ms, 50,274 samples.
        {"extra word space stretching the other gaps",
         {"--wpm", "20", "--spacing", "standard", "--word-space", "2"},
         "E E",
         50274},
    };
    TempDir dir;
    for (const SpeedCase &row : kSpeedUpCases) {
        SCOPED_TRACE(row.fault);
        std::vector<std::string> args = {"render", "-o", "speed.wav"};
        args.insert(args.end(), row.options.begin(), row.options.end());
        const CliResult run = RunCli(dir.path(), {.args = args, .input = row.text});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadFile(dir / "speed.wav").size(), 44 + 2 * row.samples);
    }
    for (const SpeedCase &row : cases) {
        SCOPED_TRACE(row.fault);
        std::vector<std::string> args = {"render", "-o", "speed.wav"};
        args.insert(args.end(), row.options.begin(), row.options.end());
        const CliResult run = RunCli(dir.path(), {.args = args, .input = row.text});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadFile(dir / "speed.wav").size(), 44 + 2 * row.samples);
    }
    const CliResult refused =
        RunCli(dir.path(), {.args = {"render", "--wpm", "20", "--farnsworth", "1"}, .input = "E"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err,
              "tonvera-cli render: --farnsworth '1': not a whole number from 2 to 20\n");
    const CliResult halfRange =
        RunCli(dir.path(), {.args = {"render", "--speed-up", "10"}, .input = "E"});
    EXPECT_EQ(halfRange.status, 2);
    EXPECT_EQ(halfRange.err, "tonvera-cli render: --speed-up '10': not FROM-TO, two whole speeds "
                             "from 5 to 60 WPM such as 15-25\n");
}

} // namespace
} // namespace tonvera::test
