// What tonvera-cli says when something fails under it: one line each, in
// the words every other failure uses, and nothing left behind.

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace tonvera::test {
namespace {

// Runs the command-line program in a temporary folder while something beneath it fails, then
// compares its exit status and error text. The faults come from a device that takes no data or
// from libraries loaded through the environment given to RunCli. gtest builds a new fixture for
// each test, so no history or output file passes from one test to another, while the runs within a
// test share the folder.
class CliFaultReportsTest : public testing::Test {
protected:
    // Keeps the lessons of these runs inside the temporary folder, away from the user's own
    // history. The list is returned by value, so a test can append its fault to a copy and still
    // ask for the plain list for a later run.
    std::vector<std::pair<std::string, std::string>> PrivateHistory() const
    {
        return {{"XDG_DATA_HOME", (dir_ / "data").string()}};
    }

    TempDir dir_;
};

TEST_F(CliFaultReportsTest, TrainOnAFullStandardOutputSaysSoInOneLine)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    auto environment = PrivateHistory();
    environment.insert(environment.end(),
                       {{"LD_LIBRARY_PATH", FAKE_PULSE_DIR}, {"FAKE_PULSE_SAMPLES", "played.raw"}});
    const CliResult run =
        RunCli(dir_.path(), {.args = {"train", "--chars", "E", "--groups", "1", "--size", "1"},
                             .input = "E\n",
                             .outputFile = "/dev/full",
                             .environment = environment});
    EXPECT_EQ(run.status, 1);
    // The announcement, then the one failure.
    const std::string announced = "Listen...\n";
    // The whole remainder after the announcement is compared, so a second message or a missing
    // newline fails too.
    EXPECT_EQ(run.err.substr(run.err.find(announced) + announced.size()),
              "tonvera-cli train: cannot write to standard output: No space left on device; "
              "the lesson was not kept\n");
    // This run reads the same data folder with standard output working again, so a lesson kept by
    // the failed run would show here.
    const CliResult progress =
        RunCli(dir_.path(), {.args = {"progress"}, .environment = PrivateHistory()});
    EXPECT_NE(progress.out.find("no lessons yet"), std::string::npos) << "nothing kept";
}

TEST_F(CliFaultReportsTest, APlotThatCannotBeWrittenIsNamedAsEveryFileIs)
{
    WriteFile(dir_ / "sent.txt", "KMU  KMU");
    WriteFile(dir_ / "copied.txt", "KMU KME");
    // Recorded before the fault is set, so that the next run has a lesson to plot.
    ASSERT_EQ(RunCli(dir_.path(), {.args = {"check", "--record", "sent.txt", "copied.txt"},
                                   .environment = PrivateHistory()})
                  .status,
              0);
    auto environment = PrivateHistory();
    // The fault is tied to chart.svg, which leaves the error message itself free to be written.
    environment.insert(environment.end(), {{"LD_PRELOAD", TONVERA_FAULTS_LIBRARY},
                                           {"TONVERA_FAULTS", "write@1+=ENOSPC"},
                                           {"TONVERA_FAULT_PATH", "chart.svg"}});
    const CliResult run = RunCli(
        dir_.path(), {.args = {"progress", "--plot", "chart.svg"}, .environment = environment});
    EXPECT_EQ(run.status, 1);
    // The argument is the relative chart.svg, but the message must give its full path.
    EXPECT_EQ(run.err, "tonvera-cli progress: Cannot write file " + (dir_ / "chart.svg").string() +
                           ": No space left on device\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "chart.svg"));
}

// Not only the failures the program expects: memory running out, or a
// fault of its own, is one line and exit status 1, never an abort.
TEST_F(CliFaultReportsTest, MemoryRunningOutIsOneLine)
{
    std::string lesson;
    // 300000 groups of 7 characters make 2,100,000 bytes, so holding the text in one block takes
    // more than the 1,048,576 bytes at which allocations start to fail.
    for (int group = 0; group < 300000; ++group)
        lesson += "EEEEE  ";
    const CliResult run =
        RunCli(dir_.path(), {.args = {"render", "-o", "lesson.wav"},
                             .input = lesson,
                             .environment = {{"LD_PRELOAD", FAIL_LARGE_ALLOCATIONS_SHIM},
                                             {"FAIL_ALLOCATIONS_FROM", "1048576"}}});
    // An uncaught exception would end the process by SIGABRT, which shows here as a signal.
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tonvera-cli render: not enough memory\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "lesson.wav"));
}

// A compressed file whose writing fails at its first samples (a lead-in to
// a full device) is still closed: libsndfile's encoder and buffers are
// given back.
TEST_F(CliFaultReportsTest, ASoundFileThatFailsEarlyIsClosed)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    for (const char *format : {"flac", "ogg"}) {
        SCOPED_TRACE(format);
        const std::string count = (dir_ / "handles.txt").string();
        const CliResult run =
            RunCli(dir_.path(),
                   {.args = {"render", "--format", format, "--lead-in", "5000", "-o", "/dev/full"},
                    .input = "E",
                    .environment = {{"LD_PRELOAD", COUNT_SOUND_FILE_HANDLES_SHIM},
                                    {"COUNT_SOUND_FILE_HANDLES", count}}});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err,
                  "tonvera-cli render: Cannot write file /dev/full: No space left on device\n");
        std::istringstream handles(ReadFile(count));
        // If the count file is empty, both stay at -1 and the check for one opened handle fails;
        // comparing the two alone would pass.
        long long opened = -1, closed = -1;
        handles >> opened >> closed;
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(closed, opened);
    }
}

} // namespace
} // namespace tonvera::test
