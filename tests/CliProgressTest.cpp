// tonvera-cli progress and groups --adaptive, on a history made by check
// --record in a private XDG_DATA_HOME.

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace tonvera::test {
namespace {

class CliProgressTest : public testing::Test {
protected:
    void SetUp() override { dataHome_.emplace("XDG_DATA_HOME", (dir_ / "data").string()); }

    CliResult Cli(std::vector<std::string> args) { return RunCli(dir_.path(), {.args = args}); }

    // A lesson checked and kept.
    void Lesson(const std::string &sent, const std::string &copied)
    {
        WriteFile(dir_ / "sent.txt", sent);
        WriteFile(dir_ / "copied.txt", copied);
        ASSERT_EQ(Cli({"check", "--record", "sent.txt", "copied.txt"}).status, 0);
    }

    TempDir dir_;
    std::optional<ScopedVariable> dataHome_;
};

TEST_F(CliProgressTest, ShowsLessonsSignsWeakestFirstLevelAndAdvice)
{
    Lesson("KMU  KMU  KMU  KMU", "KMU KMU KME KME"); // U wrong twice in four: 83.3 %
    Lesson("KMUR  KMUR", "KMUR KMUR");               // level 4, all right
    Lesson("\xCA\xCC  \xCA\xCC", "KM KT");           // Cyrillic К М, copied as Latin: 75 %

    const CliResult json = Cli({"progress", "--json"});
    EXPECT_EQ(json.status, 0) << json.err;
    const std::string history = (dir_ / "data/tonvera/history.sqlite3").string();
    // Lessons of check --record are no course lessons: the course is still
    // to start, in the letters of the newest lesson.
    EXPECT_EQ(json.out.find("{\"history\":\"" + history +
                            "\",\"level\":null,"
                            "\"advice\":\"start at Koch level 2 (К М)\","
                            "\"lessons\":[{\"id\":3,\"when\":"),
              0u)
        << json.out;
    EXPECT_NE(json.out.find("\"source\":\"check\",\"course\":false,\"koch\":2,"),
              std::string::npos);
    // Signs of one code together, weakest first: U 4 of 6 right, M/М 7 of 8.
    EXPECT_NE(json.out.find("\"signs\":[{\"sign\":\"U\",\"sent\":6,\"wrong\":2,\"accuracy\":66.7,"
                            "\"reaction_ms\":null},{\"sign\":\"M/М\",\"sent\":8,\"wrong\":1,"
                            "\"accuracy\":87.5,\"reaction_ms\":null},"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"accuracy\":83.3,\"sent\":\"KMU  KMU  KMU  KMU\","
                            "\"copied\":\"KMU KMU KME KME\",\"score\":null,\"conditions\":null}"),
              std::string::npos);

    const CliResult table = Cli({"progress", "--lessons", "2"});
    EXPECT_EQ(table.status, 0) << table.err;
    // Levels outside the course in brackets.
    EXPECT_NE(table.out.find("  (4)    -     100.0%  ##################|##\n"), std::string::npos)
        << table.out;
    EXPECT_NE(table.out.find("  (2)    -     75.0%   ###############...|..\n"), std::string::npos);
    EXPECT_EQ(table.out.find("83.3%"), std::string::npos) << "only the last two lessons";
    EXPECT_NE(table.out.find("level: -\nnext: start at Koch level 2"), std::string::npos);
}

TEST_F(CliProgressTest, ANewLearnerIsToldWhereToStartAndGetsNoFile)
{
    const CliResult run = Cli({"progress"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("no lessons yet"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("next: start at Koch level 2 (\xD0\x9A \xD0\x9C)"), std::string::npos)
        << run.out;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data")) << "looking creates nothing";
}

TEST_F(CliProgressTest, PlotsAsSvgOrPngByTheName)
{
    Lesson("KMU  KMU", "KMU KME");
    ASSERT_EQ(Cli({"progress", "--plot", "chart.svg"}).status, 0);
    const std::string svg = ReadFile(dir_ / "chart.svg");
    EXPECT_EQ(svg.find("<?xml"), 0u);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);

    ASSERT_EQ(Cli({"progress", "--plot", "chart.PNG"}).status, 0);
    const std::string png = ReadFile(dir_ / "chart.PNG");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x03\x20\0\0\x02\x58", 8)) << "800 x 600";

    struct Case {
        std::string plot;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"chart.gif", 2, "--plot 'chart.gif': the name must end in .svg or .png"},
        {"missing/chart.svg", 1, "missing/chart.svg"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.plot);
        const CliResult run = Cli({"progress", "--plot", c.plot});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

// Rows the history never writes, edited by hand: shown as they are, or left
// out of the level with one line saying so; never an abort.
TEST_F(CliProgressTest, AHandEditedLessonIsShownAsItIsOrLeftOutOfTheLevel)
{
    struct Case {
        const char *edit;
        const char *sql; // on the newest of two lessons
        std::string shown;
        const char *warns; // nullptr: nothing
    };
    const Case cases[] = {
        {"a Koch level below any", "UPDATE lessons SET koch_level = -5 WHERE id = 2",
         "\n2026-05-02 18:30  -5", "lesson 2 in "},
        {"a Koch level above any", "UPDATE lessons SET koch_level = 1000 WHERE id = 2",
         "\n2026-05-02 18:30  1000", "has Koch level 1000, which no lesson can have"},
        {"a time that is none", "UPDATE lessons SET taken_at = 'x' WHERE id = 2", "\nx        ",
         nullptr},
        {"an empty time", "UPDATE lessons SET taken_at = '' WHERE id = 2", "\n          ", nullptr},
        {"an infinite score and speed",
         "UPDATE lessons SET accuracy = 9e999, wpm = 9e999, wpm_to = -9e999 WHERE id = 2",
         "inf--inf", nullptr},
    };
    const std::filesystem::path history = dir_ / "data/tonvera/history.sqlite3";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edit);
        std::filesystem::remove_all(dir_ / "data");
        Lesson("KMU  KMU", "KMU KMU");
        Lesson("KMU  KMU", "KMU KMU");
        // Both kept as train's course lessons, whose level progress reads.
        const std::string sql =
            std::string(c.sql) +
            "; UPDATE lessons SET source = 'train'"
            "; UPDATE lessons SET taken_at = '2026-05-01T18:30:00Z' WHERE id = 1"
            "; UPDATE lessons SET taken_at = '2026-05-02T18:30:00Z' WHERE id = 2 "
            "AND taken_at LIKE '2%'";
        ASSERT_EQ(std::system(("sqlite3 " + history.string() + " \"" + sql + "\"").c_str()), 0);
        for (const std::vector<std::string> &args :
             {std::vector<std::string>{"progress"}, std::vector<std::string>{"progress", "--json"},
              std::vector<std::string>{"progress", "--plot", "chart.svg"}}) {
            SCOPED_TRACE(args.back());
            const CliResult run = Cli(args);
            EXPECT_EQ(run.status, 0) << run.err;
            if (c.warns) {
                EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
                EXPECT_NE(run.err.find(c.warns), std::string::npos) << run.err;
            } else {
                EXPECT_EQ(run.err, "");
            }
            if (args.size() == 1) {
                EXPECT_NE(run.out.find(c.shown), std::string::npos) << run.out;
                EXPECT_NE(run.out.find("level: 3\n"), std::string::npos) << run.out;
            }
        }
    }
}

TEST_F(CliProgressTest, AdaptiveGroupsDrawTheWeakSignMoreOften)
{
    // K wrong in every lesson, M and U always right.
    for (int i = 0; i < 3; ++i)
        Lesson("KMU  KMU  KMU  KMU", "EMU EMU EMU EMU");
    const std::vector<std::string> args{"groups",     "--koch",   "3",   "--latin",
                                        "--adaptive", "--groups", "100", "--size",
                                        "10",         "--seed",   "18"};
    const CliResult run = Cli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto count = [&](char sign) { return std::count(run.out.begin(), run.out.end(), sign); };
    // Weights 10 + 90/14 = 16 for M and U, 10 + 90 x 13/14 = 94 for K, held
    // to three times the others' 16: K expected 600 of 1,000 draws (746
    // unheld), M and U 200 each; five standard deviations either way.
    EXPECT_GT(count('K'), 520);
    EXPECT_LT(count('K'), 680);
    EXPECT_GT(count('M'), 130);
    EXPECT_GT(count('U'), 130);
    EXPECT_EQ(Cli(args).out, run.out) << "reproducible with --seed for a given history";

    ::setenv("XDG_DATA_HOME", (dir_ / "nobody").c_str(), 1);
    const CliResult fresh = Cli(args);
    EXPECT_EQ(fresh.status, 0);
    EXPECT_LT(std::count(fresh.out.begin(), fresh.out.end(), 'U'), 450) << "no history: even";
    EXPECT_FALSE(std::filesystem::exists(dir_ / "nobody")) << "no history is created";
}

} // namespace
} // namespace tonvera::test
