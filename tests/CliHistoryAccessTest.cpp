// The history under faults: progress and groups --adaptive only read it
// (in a read-only folder, a read-only file, beside a writer holding its
// lock, on a full disk) and leave nothing behind; check --record and train
// find out before the lesson whether it can be written; a failed commit says
// whether the lesson went in; a damaged file is not written and the way to
// recover it works; a new history is private.

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tonvera::test {
namespace {

long long Count(const std::filesystem::path &path, const std::string &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *statement = nullptr;
    long long value = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

void Execute(const std::filesystem::path &path, const std::string &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.c_str(), &db);
    char *error = nullptr;
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(error, nullptr) << sql << ": " << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

std::set<std::string> Names(const std::filesystem::path &folder)
{
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

unsigned Mode(const std::filesystem::path &path)
{
    struct stat found {};
    ::stat(path.c_str(), &found);
    return found.st_mode & 07777;
}

// The lessons progress --json shows.
std::size_t Lessons(const CliResult &progress)
{
    std::size_t shown = 0;
    for (std::size_t at = 0; (at = progress.out.find("{\"id\":", at)) != std::string::npos; ++at)
        ++shown;
    return shown;
}

bool Root()
{
    return ::geteuid() == 0;
}

void ExpectOneLine(const CliResult &run, int status, const std::string &says)
{
    EXPECT_EQ(run.status, status);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
}

// Every run sees the folder's data/ as its XDG_DATA_HOME. Lessons are kept
// by the user the runs are made as (nobody when the tests run as root), so
// that a history's permissions bind them.
class CliHistoryAccessTest : public testing::Test {
protected:
    void SetUp() override
    {
        dataHome_.emplace("XDG_DATA_HOME", (dir_ / "data").string());
        std::filesystem::permissions(dir_.path(), std::filesystem::perms(0755));
        WriteFile(dir_ / "sent.txt", "KMURE  SNAPT  LWIJZ");
        WriteFile(dir_ / "copied.txt", "KMURE SNAPTLWJZ");
    }

    CliResult Cli(const CliRun &run) { return RunCli(dir_.path(), run); }
    CliResult Check(CliRun run = {})
    {
        run.args = {"check", "--record", "sent.txt", "copied.txt"};
        run.ordinaryUser = asUser_;
        return Cli(run);
    }
    // A fresh history of two lessons, the user's own, with no side file.
    void TwoLessons()
    {
        std::filesystem::remove_all(dir_ / "data");
        std::filesystem::create_directory(dir_ / "data");
        std::filesystem::permissions(dir_ / "data", std::filesystem::perms(0777));
        ASSERT_EQ(Check().status, 0);
        ASSERT_EQ(Check().status, 0);
    }
    std::filesystem::path Side(const char *suffix) const { return history_.string() + suffix; }

    TempDir dir_;
    std::filesystem::path folder_ = dir_ / "data/tonvera";
    std::filesystem::path history_ = folder_ / "history.sqlite3";
    std::optional<ScopedVariable> dataHome_;
    bool asUser_ = true;
};

// Readers need nothing but to read: not the folder, not the file, not the
// lock, and they make no file.
TEST_F(CliHistoryAccessTest, ReadersReadWhereNothingCanBeWrittenAndLeaveNothing)
{
    sqlite3 *writer = nullptr;
    struct Case {
        const char *fault;
        std::function<void()> make;
        bool writable; // by the reader, which may then leave SQLite's -wal and -shm
        bool ordinaryUser = true;
    };
    const Case cases[] = {
        {"a read-only folder",
         [&] { std::filesystem::permissions(folder_, std::filesystem::perms(0555)); }, false},
        {"a read-only history, on which SQLite would leave a read-only -shm that stops writers",
         [&] { std::filesystem::permissions(history_, std::filesystem::perms(0444)); }, false},
        {"an older schema, which a reader must not migrate",
         [&] {
             Execute(history_, "ALTER TABLE lessons DROP COLUMN wpm_to; ALTER TABLE lesson_signs "
                               "DROP COLUMN reaction_ms; ALTER TABLE lessons DROP COLUMN score; "
                               "ALTER TABLE lessons DROP COLUMN conditions; ALTER TABLE lessons DROP "
                               "COLUMN course_wpm; DROP TABLE level_choices; "
                               "PRAGMA user_version=1");
         },
         true},
        {"another session holding the write lock",
         [&] {
             sqlite3_open(history_.c_str(), &writer);
             sqlite3_exec(writer, "BEGIN IMMEDIATE; UPDATE lessons SET errors = 9", nullptr,
                          nullptr, nullptr);
         },
         true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        TwoLessons();
        c.make();
        const std::set<std::string> before = Names(folder_);
        const std::string bytes = ReadFile(history_);

        const CliResult progress =
            Cli({.args = {"progress", "--json"}, .ordinaryUser = c.ordinaryUser});
        EXPECT_EQ(progress.status, 0) << progress.err;
        EXPECT_EQ(progress.err, "");
        EXPECT_NE(progress.out.find("{\"id\":2,"), std::string::npos) << progress.out;
        EXPECT_NE(progress.out.find("\"errors\":1,"), std::string::npos) << "uncommitted seen";
        const CliResult groups =
            Cli({.args = {"groups", "--koch", "2", "--adaptive", "--seed", "1"},
                 .ordinaryUser = c.ordinaryUser});
        EXPECT_EQ(groups.status, 0) << groups.err;

        EXPECT_EQ(ReadFile(history_), bytes) << "the history written";
        if (!c.writable) {
            EXPECT_EQ(Names(folder_), before) << "a file made beside the history";
        }
        if (writer) {
            sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(writer);
            writer = nullptr;
        }
        std::filesystem::permissions(folder_, std::filesystem::perms(0700));
        std::filesystem::permissions(history_, std::filesystem::perms(0600));
        EXPECT_EQ(Check().status, 0) << "a writer after the reader";
    }
}

// A history that cannot be kept is known before the lesson: nothing is
// played or shown, one line names it.
TEST_F(CliHistoryAccessTest, WritersFindOutBeforeTheLessonWhetherTheyCanWrite)
{
    TwoLessons();
    std::filesystem::permissions(history_, std::filesystem::perms(0444));
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"check", "--record", "sent.txt", "copied.txt"},
          std::vector<std::string>{"train", "--koch", "2", "--groups", "1"}}) {
        SCOPED_TRACE(args.front());
        const CliResult run = Cli({.args = args, .input = "KMKMK", .ordinaryUser = true});
        ExpectOneLine(run, 1, "cannot write the history " + history_.string() + ": ");
        EXPECT_EQ(run.out, "") << "a report of a lesson that cannot be kept";
        EXPECT_EQ(run.err.find("Lesson:"), std::string::npos) << "a lesson played";
    }
    EXPECT_EQ(Names(folder_), std::set<std::string>{"history.sqlite3"});
}

// A run on a read-only history in an earlier version left a -shm that only
// it could use; once the history can be written again, so can the -shm.
TEST_F(CliHistoryAccessTest, AStaleReadOnlySideFileNoLongerStopsWriters)
{
    TwoLessons();
    WriteFile(Side("-shm"), std::string(32768, '\0'));
    if (Root()) {
        ASSERT_EQ(::chown(Side("-shm").c_str(), 65534, 65534), 0);
    }
    std::filesystem::permissions(Side("-shm"), std::filesystem::perms(0444));
    const CliResult run = Check();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Count(history_, "SELECT COUNT(*) FROM lessons"), 3);
    EXPECT_EQ(Cli({.args = {"progress"}, .ordinaryUser = true}).status, 0);
}

// Too little room for SQLite's 32 KiB index: readers read the file as it
// is, writers say what is wrong, and no stray 3-byte -shm is left.
TEST_F(CliHistoryAccessTest, AFullDiskOrAFileSizeLimitIsSaidAsSuchBeforeTheLesson)
{
    asUser_ = false; // a small disk is root's
    struct Case {
        const char *fault;
        long fileSizeLimit;
        bool fullDisk;
        std::string says;
    };
    const Case cases[] = {
        {"ulimit -f 16", 16384, false, "File too large"},
        {"a full disk", -1, true, "database or disk is full"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        const SmallDisk disk(1 << 20);
        if (c.fullDisk && !disk.Mounted()) {
            std::cout << "skipped " << c.fault << ": mounting a small disk needs root\n";
            continue;
        }
        const std::filesystem::path data = c.fullDisk ? disk.path() : dir_ / "data";
        const std::filesystem::path history = data / "tonvera/history.sqlite3";
        std::filesystem::remove_all(dir_ / "data");
        const std::vector<std::pair<std::string, std::string>> home{
            {"XDG_DATA_HOME", data.string()}};
        ASSERT_EQ(
            Cli({.args = {"check", "--record", "sent.txt", "copied.txt"}, .environment = home})
                .status,
            0);
        if (c.fullDisk)
            disk.Fill();

        const CliResult progress =
            Cli({.args = {"progress"}, .fileSizeLimit = c.fileSizeLimit, .environment = home});
        EXPECT_EQ(progress.status, 0) << progress.err;
        EXPECT_NE(progress.out.find("93.3%"), std::string::npos) << progress.out;
        const CliResult check = Cli({.args = {"check", "--record", "sent.txt", "copied.txt"},
                                     .fileSizeLimit = c.fileSizeLimit,
                                     .environment = home});
        ExpectOneLine(check, 1,
                      "tonvera-cli check: cannot write the history " + history.string() + ": " +
                          c.says);
        EXPECT_EQ(check.out, "");
        EXPECT_EQ(Names(history.parent_path()), std::set<std::string>{"history.sqlite3"});
        EXPECT_EQ(Lessons(Cli({.args = {"progress", "--json"},
                               .fileSizeLimit = c.fileSizeLimit,
                               .environment = home})),
                  1u);
    }
}

// The disk reports the log's sync at the commit as failed. Whether the
// lesson is in the history afterwards depends on the log's state; the
// message says what every later session sees, so that the learner neither
// loses nor doubles the lesson.
TEST_F(CliHistoryAccessTest, AFailedCommitSaysWhetherTheLessonIsIn)
{
    asUser_ = false;
    struct Case {
        const char *state;
        std::function<void()> make;
        std::string says;
        std::size_t added;
    };
    const Case cases[] = {
        {"a new log, whose header's sync fails", [] {},
         ": disk I/O error (the history is as it was)", 0},
        {"a log left by a session that was killed",
         [&] {
             const pid_t child = ::fork();
             if (child == 0) {
                 sqlite3 *db = nullptr;
                 sqlite3_open(history_.c_str(), &db);
                 sqlite3_exec(db, "UPDATE lessons SET errors = 2 WHERE id = 1", nullptr, nullptr,
                              nullptr);
                 ::_exit(0); // without closing: the log stays
             }
             int status = 0;
             ::waitpid(child, &status, 0);
             ASSERT_GT(std::filesystem::file_size(Side("-wal")), 0u);
         },
         ": disk I/O error (the history is as it was)", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        std::filesystem::remove_all(dir_ / "data");
        ASSERT_EQ(Check().status, 0);
        c.make();
        const CliResult run =
            Check({.environment = {{"LD_PRELOAD", TONVERA_FAULTS_LIBRARY},
                                   {"TONVERA_FAULTS", "fdatasync@1=EIO"},
                                   {"TONVERA_FAULT_PATH", "history.sqlite3-wal"}}});
        ExpectOneLine(run, 1, c.says);
        EXPECT_NE(run.err.find(history_.string()), std::string::npos);
        EXPECT_EQ(Count(history_, "SELECT COUNT(*) FROM lessons"), 1 + (long long)c.added);
        EXPECT_EQ(Lessons(Cli({.args = {"progress", "--json"}})), 1 + c.added)
            << "another session sees another history";
    }
}

// Bytes overwritten in the history: nothing more is written into it, and
// the way to recover it the message gives works.
TEST_F(CliHistoryAccessTest, ADamagedHistoryIsNotWrittenAndCanBeRecoveredAsTold)
{
    asUser_ = false;
    struct Case {
        const char *damage;
        const char *table; // whose first page is overwritten
        std::function<void(std::string &page)> overwrite;
        std::size_t recovered; // of the three lessons
    };
    const Case cases[] = {
        {"a sign changed in the index of the signs, which only the full check finds",
         "sqlite_autoindex_lesson_signs_1", [](std::string &page) { page[page.rfind('K')] = 'Q'; }},
        {"the cell pointers of the lessons' page overwritten", "lessons",
         [](std::string &page) { std::fill_n(page.begin() + 8, 16, '\xA5'); }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.damage);
        std::filesystem::remove_all(dir_ / "data");
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(Check().status, 0);
        const long long page = Count(history_, "SELECT rootpage FROM sqlite_master WHERE name = '" +
                                                   std::string(c.table) + "'");
        std::string bytes = ReadFile(history_);
        std::string content = bytes.substr(std::size_t(page - 1) * 4096, 4096);
        c.overwrite(content);
        bytes.replace(std::size_t(page - 1) * 4096, 4096, content);
        WriteFile(history_, bytes);

        const CliResult run = Check();
        ExpectOneLine(run, 1,
                      "cannot write the history " + history_.string() + ": it is damaged (");
        EXPECT_NE(run.err.find("keep a copy of it, recover its lessons with sqlite3 " +
                               history_.string() + " .recover | sqlite3 " + history_.string() +
                               ".recovered"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(ReadFile(history_), bytes) << "written into a damaged history";

        if (c.recovered == 0)
            continue; // the lessons' rows are lost with their page
        // As the message says; Debian's sqlite3 has no .recover, and fails.
        const std::string recovered = history_.string() + ".recovered";
        const auto copy = [&](const char *how) {
            std::filesystem::remove(recovered);
            const std::string pipe = "bash -c 'set -o pipefail; sqlite3 " + history_.string() +
                                     " " + how + " 2>/dev/null | sqlite3 " + recovered +
                                     " 2>/dev/null'";
            return std::system(pipe.c_str()) == 0;
        };
        ASSERT_TRUE(copy(".recover") || copy(".dump"));
        std::filesystem::rename(history_.string() + ".recovered", history_);
        EXPECT_EQ(Check().status, 0);
        const CliResult progress = Cli({.args = {"progress", "--json"}});
        EXPECT_EQ(progress.status, 0) << progress.err;
        EXPECT_NE(progress.out.find("\"lessons\":[{\"id\":"), std::string::npos);
        EXPECT_GE(Lessons(progress), c.recovered + 1) << progress.out;
    }
}

// The history holds every text with its time: a new one is the user's
// alone, whatever the umask; a folder the user made keeps its mode.
TEST_F(CliHistoryAccessTest, ANewHistoryIsPrivate)
{
    asUser_ = false;
    const mode_t umask = ::umask(022);
    ASSERT_EQ(Check().status, 0);
    ASSERT_EQ(Cli({.args = {"progress"}}).status, 0); // leaves the reader's -wal and -shm
    EXPECT_EQ(Mode(dir_ / "data"), 0700u);
    EXPECT_EQ(Mode(folder_), 0700u);
    for (const std::filesystem::path &file : {history_, Side("-wal"), Side("-shm")}) {
        SCOPED_TRACE(file.string());
        EXPECT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(Mode(file), 0600u);
    }

    std::filesystem::remove_all(dir_ / "data");
    std::filesystem::create_directories(folder_);
    std::filesystem::permissions(folder_, std::filesystem::perms(0750));
    ASSERT_EQ(Check().status, 0);
    EXPECT_EQ(Mode(folder_), 0750u) << "the user's own folder changed";
    EXPECT_EQ(Mode(history_), 0600u);
    ::umask(umask);
}

} // namespace
} // namespace tonvera::test
