// tonvera-cli keeping lessons in the learner's history: a history it cannot
// use is named in one line and left exactly as it was.

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sqlite3.h>

namespace tonvera::test {
namespace {

long long Count(const std::filesystem::path &path, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *statement = nullptr;
    long long value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

// Every run sees the folder's data/ as its XDG_DATA_HOME.
class CliHistoryTest : public testing::Test {
protected:
    void SetUp() override
    {
        dataHome_.emplace("XDG_DATA_HOME", (dir_ / "data").string());
        WriteFile(dir_ / "sent.txt", "KMURE  SNAPT  LWIJZ");
        WriteFile(dir_ / "copied.txt", "KMURE SNAPTLWJZ");
    }

    CliResult Cli(CliRun run) { return RunCli(dir_.path(), run); }
    CliResult Check() { return Cli({.args = {"check", "--record", "sent.txt", "copied.txt"}}); }

    TempDir dir_;
    std::filesystem::path history_ = dir_ / "data/tonvera/history.sqlite3";
    std::optional<ScopedVariable> dataHome_;
};

TEST_F(CliHistoryTest, CheckRecordsTheLessonWithItsSigns)
{
    const CliResult run = Check();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("errors 1, accuracy 93.3%"), std::string::npos) << run.out;
    EXPECT_EQ(Count(history_, "SELECT COUNT(*) FROM lessons WHERE source='check' AND signs=15 "
                              "AND errors=1 AND copied='KMURE SNAPTLWJZ'"),
              1);
    EXPECT_EQ(Count(history_, "SELECT wrong FROM lesson_signs WHERE sign='I'"), 1);
    EXPECT_EQ(Count(history_, "SELECT SUM(sent) FROM lesson_signs"), 15);
    EXPECT_EQ(Check().status, 0);
    EXPECT_EQ(Count(history_, "SELECT COUNT(*) FROM lessons"), 2);
    EXPECT_EQ(Cli({.args = {"check", "sent.txt", "copied.txt"}}).status, 0);
    EXPECT_EQ(Count(history_, "SELECT COUNT(*) FROM lessons"), 2) << "recorded only when asked";
}

void ExpectOneLineNaming(const CliResult &run, const std::string &says)
{
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
}

TEST_F(CliHistoryTest, AHistoryThatCannotBeOpenedIsNamedAndKept)
{
    struct Case {
        const char *fault;
        std::function<void()> make;
        bool ordinaryUser;
        std::string says;
    };
    const Case cases[] = {
        {"a file that is no database",
         [&] { WriteFile(history_, std::string(5000, '#') + " the learner's own notes"); }, false,
         "cannot open the history " + history_.string() + ": file is not a database"},
        {"a history from a newer version",
         [&] {
             Check();
             sqlite3 *db = nullptr;
             sqlite3_open(history_.c_str(), &db);
             sqlite3_exec(db, "PRAGMA user_version=7", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         false, "cannot open the history " + history_.string() + ": written by a newer version"},
        {"a read-only folder",
         [&] {
             Check();
             std::filesystem::permissions(dir_.path(), std::filesystem::perms(0755));
             std::filesystem::permissions(history_.parent_path(), std::filesystem::perms(0555));
         },
         true, "cannot write the history " + history_.string() + ": its folder is not writable"},
        {"a folder that cannot be made",
         [&] { WriteFile(dir_ / "data", "a file where the folder would go"); }, false,
         "cannot create the history's folder " + history_.parent_path().string()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        std::filesystem::remove_all(dir_ / "data");
        std::filesystem::create_directories(history_.parent_path());
        if (std::string(c.fault) == "a folder that cannot be made")
            std::filesystem::remove_all(dir_ / "data");
        c.make();
        const std::string before = ReadFile(history_);
        const CliResult run = Cli({.args = {"check", "--record", "sent.txt", "copied.txt"},
                                   .ordinaryUser = c.ordinaryUser});
        ExpectOneLineNaming(run, c.says);
        EXPECT_EQ(run.out, "") << "nothing shown for a lesson that cannot be kept";
        EXPECT_EQ(ReadFile(history_), before);
        if (c.ordinaryUser)
            std::filesystem::permissions(history_.parent_path(), std::filesystem::perms(0755));
    }
}

// The learner has not listened in vain: a history that cannot be kept stops
// train before its lesson is played, and a malformed option before that.
TEST_F(CliHistoryTest, TrainStopsBeforeTheSoundWhenNothingCouldBeKept)
{
    std::filesystem::create_directories(history_.parent_path());
    WriteFile(history_, std::string(5000, '#'));
    const CliResult run = Cli({.args = {"train"}, .input = "KMKMK"});
    ExpectOneLineNaming(run, "tonvera-cli train: cannot open the history " + history_.string() +
                                 ": file is not a database");
    EXPECT_EQ(run.out, "");

    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case refused[] = {
        {{"train", "--koch", "1"}, "--koch '1': not a whole number from 2 to 41"},
        {{"train", "--groups", "0"}, "--groups '0': not a whole number from 1 to 100"},
        {{"train", "--chars", "KM", "--latin"}, "--latin applies to --kind and --koch"},
        {{"train", "lesson.txt"}, "unexpected argument 'lesson.txt' (train reads no file)"},
        {{"train", "--wpm", "100"}, "--wpm '100': not a whole number from 5 to 60"},
        {{"progress", "--lessons", "0"}, "--lessons '0': not a whole number from 1 to 1000"},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.says);
        const CliResult refusal = Cli({.args = c.args});
        EXPECT_EQ(refusal.status, 2);
        EXPECT_EQ(std::count(refusal.err.begin(), refusal.err.end(), '\n'), 1) << refusal.err;
        EXPECT_NE(refusal.err.find(c.says), std::string::npos) << refusal.err;
    }
}

TEST_F(CliHistoryTest, AFullDiskLeavesTheHistoryAsItWas)
{
    ASSERT_EQ(Check().status, 0);
    const std::string before = ReadFile(history_);
    // A long lesson, whose row cannot be written beside the first; room
    // enough to open the history.
    std::string lesson;
    for (int group = 0; group < 10000; ++group)
        lesson += "EEEEE  ";
    WriteFile(dir_ / "sent.txt", lesson);
    WriteFile(dir_ / "copied.txt", lesson);
    const CliResult run = Cli({.args = {"check", "--record", "sent.txt", "copied.txt"},
                               .outputPipe = true,
                               .fileSizeLimit = 40000});
    ExpectOneLineNaming(run, "cannot record the lesson in " + history_.string() +
                                 ": File too large (the history is as it was)");
    EXPECT_NE(run.out.find("signs sent 50000"), std::string::npos) << "the result is still shown";
    EXPECT_EQ(Count(history_, "SELECT COUNT(*) FROM lessons"), 1);
    EXPECT_EQ(Count(history_, "SELECT COUNT(*) FROM pragma_integrity_check WHERE "
                              "integrity_check='ok'"),
              1);
}

} // namespace
} // namespace tonvera::test
