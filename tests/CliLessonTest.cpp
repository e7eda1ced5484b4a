// tonvera-cli groups beyond the window's generator: longer lessons, group
// lengths from a range, lessons by duration, words, callsigns and contacts,
// each the same for the same seed.

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

namespace tonvera::test {
namespace {

class CliLessonTest : public testing::Test {
protected:
    CliResult Cli(std::vector<std::string> args, std::string input = {})
    {
        return RunCli(dir_.path(), {.args = std::move(args), .input = std::move(input)});
    }

    TempDir dir_;
};

TEST_F(CliLessonTest, TakesUpToTenThousandGroups)
{
    const CliResult run = Cli({"groups", "--groups", "10000", "--seed", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.size(), 10000u * 7);
    EXPECT_EQ(Cli({"groups", "--groups", "10001"}).status, 2);
}

TEST_F(CliLessonTest, DurationGivesALessonOfThatLength)
{
    // At 20 WPM a dot is 60 ms. The lesson stops short of a minute by less
    // than the group it could not fit cut to its first sign: at most K (three
    // elements and their gaps, 600 ms, and the sign gap, 180 ms) and the two
    // blanks after it (720 ms), 1.5 s in all.
    const CliResult groups =
        Cli({"groups", "--koch", "5", "--duration", "1m", "--wpm", "20", "--seed", "3"});
    ASSERT_EQ(groups.status, 0) << groups.err;
    const CliResult render = Cli({"render", "--wpm", "20", "-o", "lesson.wav"}, groups.out);
    ASSERT_EQ(render.status, 0) << render.err;
    const double seconds = double(ReadFile(dir_ / "lesson.wav").size() - 44) / 2 / 44100;
    EXPECT_LE(seconds, 60.0);
    EXPECT_GT(seconds, 58.5);
}

// The seconds of sound in a WAV file: its data chunk's size from the header
// (bytes 40 to 43, little-endian), two bytes a sample.
double WavSeconds(const std::string &wav, int rate)
{
    std::uint32_t bytes = 0;
    for (int i = 3; i >= 0; --i)
        bytes = bytes << 8 | std::uint8_t(wav.at(40 + std::size_t(i)));
    return double(bytes) / 2 / rate;
}

struct DurationCase {
    const char *fault;
    const char *duration;
    double seconds;
    const char *wpm;
    const char *spacing;
};

// Seconds off at most: a group gap and a sign at 20 WPM is more than this.
constexpr double kToTheSecond = 1.0;

const DurationCase kDurationCases[] = {
    {"a minute short by the last group's gap", "1m", 60, "20", "classic"},
    {"the standard spacing stopping at the first cut group", "1m", 60, "20", "standard"},
    {"the classic blanks not filling a slow lesson", "90s", 90, "12", "classic"},
    {"a fast standard lesson short by a long sign", "90s", 90, "25", "standard"},
    {"five minutes at a slow standard speed", "5m", 300, "15", "standard"},
    {"five minutes at 8 WPM, a blank of 0.9 s", "5m", 300, "8", "classic"},
    {"an hour's rounding adding up", "1h", 3600, "20", "standard"},
};

TEST_F(CliLessonTest, DurationIsKeptToTheSecond)
{
    for (const DurationCase &row : kDurationCases) {
        SCOPED_TRACE(row.fault);
        const CliResult groups =
            Cli({"groups", "--koch", "9", "--size", "3-7", "--duration", row.duration, "--wpm",
                 row.wpm, "--spacing", row.spacing, "--seed", "3"});
        ASSERT_EQ(groups.status, 0) << groups.err;
        const CliResult render = Cli(
            {"render", "--wpm", row.wpm, "--spacing", row.spacing, "-o", "timed.wav"}, groups.out);
        ASSERT_EQ(render.status, 0) << render.err;
        EXPECT_NEAR(WavSeconds(ReadFile(dir_ / "timed.wav"), 44100), row.seconds, kToTheSecond);
    }
}

struct RefusalCase {
    const char *fault;
    std::vector<std::string> args;
    std::string message;
};

TEST_F(CliLessonTest, RefusesMalformedLengthsAndSourcesInOneLine)
{
    const RefusalCase cases[] = {
        {"a size range upside down",
         {"--size", "7-3"},
         "--size '7-3': not a whole number from 1 to 10, or a range of them such as 3-7"},
        {"a duration without a unit",
         {"--duration", "90"},
         "--duration '90': not a length such as 90s, 5m or 1h, from 1s to 10h"},
        {"a duration beyond ten hours",
         {"--duration", "11h"},
         "--duration '11h': not a length such as 90s, 5m or 1h, from 1s to 10h"},
        {"two lengths at once",
         {"--duration", "5m", "--groups", "3"},
         "--groups and --duration both set the lesson's length; give one of them"},
        {"two sources at once",
         {"--calls", "--koch", "5"},
         "--kind, --koch, --chars, --words, --calls and --qso each choose what is drawn; give one "
         "of them"},
    };
    for (const RefusalCase &row : cases) {
        SCOPED_TRACE(row.fault);
        std::vector<std::string> args = {"groups"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const CliResult run = Cli(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "tonvera-cli groups: " + row.message + "\n");
    }
}

TEST_F(CliLessonTest, WordsComeFromAListInEitherEncoding)
{
    WriteFile(dir_ / "utf8.txt",
              "\xD0\xB4\xD0\xBE\xD0\xBC\n\xD0\xBB\xD0\xB5\xD1\x81\n"); // дом, лес
    WriteFile(dir_ / "cp1251.txt", "\xE4\xEE\xEC\r\n\xEB\xE5\xF1\r\n");
    const CliResult utf8 = Cli({"groups", "--words", "utf8.txt", "--groups", "20", "--seed", "2"});
    const CliResult cp1251 =
        Cli({"groups", "--words", "cp1251.txt", "--groups", "20", "--seed", "2"});
    ASSERT_EQ(utf8.status, 0) << utf8.err;
    EXPECT_EQ(utf8.out, cp1251.out);
    EXPECT_EQ(utf8.out.size(), 20u * 8);            // ДОМ or ЛЕС in UTF-8 and two blanks
    WriteFile(dir_ / "none.txt", "\xFA\xFA\xFA\n"); // ъъъ: no Morse code
    const CliResult none = Cli({"groups", "--words", "none.txt"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "tonvera-cli groups: none.txt: no word in it can be keyed\n");
}

TEST_F(CliLessonTest, EveryDrawFollowsTheSeed)
{
    for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{
             {"groups", "--calls", "--signs", "itu", "--groups", "50"},
             {"groups", "--qso", "--latin", "--signs", "itu"},
             {"groups", "--koch", "9", "--size", "2-9", "--duration", "2m", "--wpm", "25"},
         }) {
        std::vector<std::string> seeded = args;
        seeded.insert(seeded.end(), {"--seed", "77"});
        const CliResult first = Cli(seeded), second = Cli(seeded);
        ASSERT_EQ(first.status, 0) << first.err;
        EXPECT_FALSE(first.out.empty());
        EXPECT_EQ(first.out, second.out) << args[1];
    }
}

TEST_F(CliLessonTest, ContactsRenderWithNothingSkipped)
{
    for (const bool signs : {true, false}) {
        std::vector<std::string> args = {"groups", "--qso", "--groups", "2", "--seed", "5"};
        std::vector<std::string> render = {"render", "-o", "qso.wav"};
        if (signs) {
            args.insert(args.end(), {"--signs", "ru"});
            render.insert(render.end(), {"--signs", "ru"});
        }
        const CliResult qso = Cli(args);
        ASSERT_EQ(qso.status, 0) << qso.err;
        const CliResult run = Cli(render, qso.out);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "") << "with signs: " << signs; // no "skipped" line
    }
}

} // namespace
} // namespace tonvera::test
