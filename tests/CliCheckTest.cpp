// tonvera-cli check on texts far beyond a lesson: a result or a one-line
// refusal, never an abort.

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tonvera::test {
namespace {

class CliCheckTest : public testing::Test {
protected:
    CliResult Cli(std::vector<std::string> args) { return RunCli(dir_.path(), {.args = args}); }

    TempDir dir_;
};

std::string Repeated(std::string_view group, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text.append(group).append("  ");
    return text;
}

TEST_F(CliCheckTest, ChecksLessonsOfAnyNumberOfGroups)
{
    // Refused as more than 5,000 groups before the check went by signs.
    WriteFile(dir_ / "sent.txt", Repeated("KMURE", 6000));
    WriteFile(dir_ / "copied.txt", Repeated(Repeated("KMURE", 9) + "KMURES", 600));
    const CliResult run = Cli({"check", "--json", "sent.txt", "copied.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("{\"groups\":6000,\"signs\":30000,\"errors\":600,\"accuracy\":98.0,"
                           "\"exact\":true,"),
              0u)
        << run.out.substr(0, 200);
}

TEST_F(CliCheckTest, RefusesInOneLineTextsTooDifferentToAlign)
{
    // A million signs against ten: once an abort for want of memory.
    WriteFile(dir_ / "sent.txt", std::string(1000000, 'E'));
    WriteFile(dir_ / "copied.txt", "EEEEE EEEEE");
    const CliResult run = Cli({"check", "sent.txt", "copied.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("tonvera-cli check: 1000000 signs sent and 10 copied: too different "
                           "in length to align"),
              std::string::npos)
        << run.err;
}

// Texts of equal length but too long for the alignment's cells (a 62 MB
// copy): the message says that they are too long, and the most it takes,
// 2^27 cells of four to a row, not that they differ in length.
TEST_F(CliCheckTest, RefusesInOneLineTextsTooLongToAlign)
{
    const std::string text(std::size_t(1) << 25, 'E');
    WriteFile(dir_ / "sent.txt", text);
    WriteFile(dir_ / "copied.txt", text);
    const CliResult run = Cli({"check", "sent.txt", "copied.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tonvera-cli check: 33554432 signs sent: more than the 33554431 that can "
                       "be aligned at once; check the texts in parts\n");
}

} // namespace
} // namespace tonvera::test
