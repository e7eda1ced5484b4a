// The history under faults: progress and groups --adaptive only read it
// (in a read-only folder, a read-only file, beside a writer holding its
// lock, on a full disk) and leave nothing behind; check --record and train
// find out before the lesson whether it can be written; a failed commit says
// whether the lesson went in; a damaged file is not written and history
// recover saves what can be read; a copy made with sqlite3's .dump is
// written again; a new history is private.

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

// A history, or the -shm beside it, that belongs to another user (a run
// as root, a copy from another account): a reader reads the file as it
// stands where no log waits, and otherwise, as a writer does, names the
// owner and what to do, where SQLite says only "unable to open database
// file".
TEST_F(CliHistoryAccessTest, AHistoryOfAnotherUserNamesItsOwnerAndWhatToDo)
{
    if (!Root())
        GTEST_SKIP() << "files of another user need root";
    const std::string chown = "; run the command as root, or make the history yours: sudo chown "
                              "nobody " +
                              history_.string() + "*";
    struct Case {
        const char *state;
        std::function<void()> make;
        std::string progressSays; // "": progress reads every lesson
        std::string checkSays;
    };
    const Case cases[] = {
        {"the history is root's",
         [&] {
             ASSERT_EQ(::chown(history_.c_str(), 0, 0), 0);
             std::filesystem::permissions(folder_, std::filesystem::perms(0777));
         },
         "cannot read the history " + history_.string() +
             ": it belongs to root, not to you (nobody)" + chown,
         "cannot write the history " + history_.string() +
             ": it belongs to root, not to you (nobody)" + chown},
        {"root's -shm beside it, no log waiting",
         [&] {
             WriteFile(Side("-shm"), std::string(32768, '\0'));
             std::filesystem::permissions(Side("-shm"), std::filesystem::perms(0600));
         },
         "",
         "cannot write the history " + history_.string() + ": " + Side("-shm").string() +
             " beside it belongs to root, not to you (nobody)" + chown},
        {"root's -shm beside a log a killed session left",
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
             ASSERT_EQ(::chown(Side("-shm").c_str(), 0, 0), 0);
             std::filesystem::permissions(Side("-shm"), std::filesystem::perms(0600));
         },
         "cannot read the history " + history_.string() + ": " + Side("-shm").string() +
             " beside it belongs to root, not to you (nobody)" + chown,
         "cannot write the history " + history_.string() + ": " + Side("-shm").string() +
             " beside it belongs to root, not to you (nobody)" + chown},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        TwoLessons();
        c.make();
        const CliResult progress = Cli({.args = {"progress", "--json"}, .ordinaryUser = true});
        if (c.progressSays.empty()) {
            EXPECT_EQ(progress.status, 0) << progress.err;
            EXPECT_EQ(Lessons(progress), 2u);
        } else {
            ExpectOneLine(progress, 1, "tonvera-cli progress: " + c.progressSays + "\n");
        }
        ExpectOneLine(Check(), 1, "tonvera-cli check: " + c.checkSays + "\n");
    }
}

// Too little room for SQLite's 32 KiB index or a lesson's log: readers read
// the file as it is, writers say what is wrong before the lesson, and no
// stray 3-byte -shm is left. A -shm a reader left beside the history makes
// no room for the lesson's log.
TEST_F(CliHistoryAccessTest, AFullDiskOrAFileSizeLimitIsSaidAsSuchBeforeTheLesson)
{
    asUser_ = false; // a small disk is root's
    struct Case {
        const char *fault;
        long fileSizeLimit;
        bool fullDisk;
        bool readerSideFiles; // a reader's -wal and -shm beside the history
        std::string says;
    };
    const Case cases[] = {
        {"ulimit -f 16", 16384, false, false, "File too large"},
        {"a full disk", -1, true, false, "database or disk is full"},
        {"a full disk with a reader's -shm beside the history", -1, true, true,
         "database or disk is full"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        const SmallDisk disk(1 << 20);
        if (c.fullDisk && !disk.Mounted()) {
            std::cout << "skipped " << c.fault << ": mounting a small disk needs root\n";
            continue;
        }
        WriteFile(dir_ / "answers.txt", "100 K\n");
        ASSERT_EQ(Cli({.args = {"render", "-o", "paris.wav", "-"}, .input = "PARIS"}).status, 0);
        const std::filesystem::path data = c.fullDisk ? disk.path() : dir_ / "data";
        const std::filesystem::path history = data / "tonvera/history.sqlite3";
        std::filesystem::remove_all(dir_ / "data");
        const std::vector<std::pair<std::string, std::string>> home{
            {"XDG_DATA_HOME", data.string()}};
        ASSERT_EQ(
            Cli({.args = {"check", "--record", "sent.txt", "copied.txt"}, .environment = home})
                .status,
            0);
        std::set<std::string> files{"history.sqlite3"};
        if (c.readerSideFiles) {
            ASSERT_EQ(Cli({.args = {"progress"}, .environment = home}).status, 0);
            files = {"history.sqlite3", "history.sqlite3-shm", "history.sqlite3-wal"};
            ASSERT_EQ(Names(history.parent_path()), files);
        }
        if (c.fullDisk)
            disk.Fill();

        const CliResult progress =
            Cli({.args = {"progress"}, .fileSizeLimit = c.fileSizeLimit, .environment = home});
        EXPECT_EQ(progress.status, 0) << progress.err;
        EXPECT_NE(progress.out.find("93.3%"), std::string::npos) << progress.out;
        // Each writer with a sound server that plays at once: it would play
        // the whole lesson before the commit failed.
        std::vector<std::pair<std::string, std::string>> sound = home;
        sound.insert(sound.end(),
                     {{"LD_LIBRARY_PATH", FAKE_PULSE_DIR}, {"FAKE_PULSE_INSTANT", "1"}});
        for (const auto &[name, args] :
             std::vector<std::pair<std::string, std::vector<std::string>>>{
                 {"check", {"check", "--record", "sent.txt", "copied.txt"}},
                 {"train", {"train", "--koch", "2", "--groups", "1"}},
                 {"drill signs", {"drill", "signs", "--chars", "K", "--script", "answers.txt"}},
                 {"send", {"send", "--from", "paris.wav", "PARIS"}}}) {
            SCOPED_TRACE(name);
            const CliResult run = Cli({.args = args,
                                       .input = "KMKMK",
                                       .fileSizeLimit = c.fileSizeLimit,
                                       .environment = sound});
            ExpectOneLine(run, 1,
                          "tonvera-cli " + name + ": cannot write the history " + history.string() +
                              ": " + c.says);
            EXPECT_EQ(run.out, "");
        }
        EXPECT_EQ(Names(history.parent_path()), files);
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
// the one command the message names saves every lesson that can be read,
// keeps the damaged file as it was, and gives a history that is written
// again.
TEST_F(CliHistoryAccessTest, ADamagedHistoryIsNotWrittenAndIsRecoveredByTheCommandItNames)
{
    asUser_ = false;
    // The middle leaf page of the lessons, and the lessons it holds, as
    // SQLite's own page statistics give them.
    const std::string middleLeaf = "FROM dbstat WHERE name = 'lessons' AND pagetype = 'leaf' "
                                   "ORDER BY path LIMIT 1 OFFSET (SELECT COUNT(*) / 2 FROM dbstat "
                                   "WHERE name = 'lessons' AND pagetype = 'leaf')";
    struct Case {
        const char *damage;
        std::string page; // the number of the page overwritten
        std::function<void(std::string &page)> overwrite;
        int doublings;     // of the three lessons
        std::string saved; // the lessons saved; "": none, the history left as it was
    };
    const Case cases[] = {
        {"a sign changed in the index of the signs, which only the full check finds",
         "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_lesson_signs_1'",
         [](std::string &page) { page[page.rfind('K')] = 'Q'; }, 0, "SELECT 3"},
        {"one leaf of many lessons overwritten", "SELECT pageno " + middleLeaf,
         [](std::string &page) { std::fill(page.begin(), page.end(), '\xA5'); }, 7,
         "SELECT (SELECT COUNT(*) FROM lessons) - (SELECT ncell " + middleLeaf + ")"},
        {"the cell pointers of the only page of lessons overwritten",
         "SELECT rootpage FROM sqlite_master WHERE name = 'lessons'",
         [](std::string &page) { std::fill_n(page.begin() + 8, 16, '\xA5'); }, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.damage);
        std::filesystem::remove_all(dir_ / "data");
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(Check().status, 0);
        for (int i = 0; i < c.doublings; ++i)
            Execute(history_, "INSERT INTO lessons (taken_at, source, sign_set, spacing, sent, "
                              "copied, signs, errors, accuracy) SELECT taken_at, source, sign_set, "
                              "spacing, sent, copied, signs, errors, accuracy FROM lessons");
        const long long saved = c.saved.empty() ? 0 : Count(history_, c.saved);
        const long long page = Count(history_, c.page);
        ASSERT_GT(page, 1);
        std::string bytes = ReadFile(history_);
        std::string content = bytes.substr(std::size_t(page - 1) * 4096, 4096);
        c.overwrite(content);
        bytes.replace(std::size_t(page - 1) * 4096, 4096, content);
        WriteFile(history_, bytes);

        const CliResult run = Check();
        ExpectOneLine(run, 1,
                      "cannot write the history " + history_.string() + ": it is damaged (");
        EXPECT_NE(run.err.find("recover its lessons with tonvera-cli history recover"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(ReadFile(history_), bytes) << "written into a damaged history";

        const CliResult recover = Cli({.args = {"history", "recover"}});
        if (c.saved.empty()) {
            ExpectOneLine(recover, 1, "none of its lessons can be read (it is left as it was)");
            EXPECT_EQ(ReadFile(history_), bytes);
            EXPECT_EQ(Names(folder_), std::set<std::string>{"history.sqlite3"});
            continue;
        }
        ASSERT_GT(saved, 0);
        const std::string kept = history_.string() + ".damaged";
        EXPECT_EQ(recover.status, 0) << recover.err;
        EXPECT_EQ(recover.out, std::to_string(saved) + " lessons saved in the history " +
                                   history_.string() + "; the damaged file is kept as " + kept +
                                   "\n");
        EXPECT_EQ(ReadFile(kept), bytes) << "the damaged file not kept as it was";
        EXPECT_EQ(Count(history_, "SELECT COUNT(*) FROM lessons"), saved);
        EXPECT_EQ(Count(history_, "SELECT COUNT(*) FROM pragma_foreign_key_check"), 0)
            << "a sign of a lost lesson kept";
        EXPECT_EQ(Count(history_, "PRAGMA user_version"), 3);
        EXPECT_EQ(Mode(history_), 0600u);
        EXPECT_EQ(Check().status, 0) << "the recovered history cannot be written";
        const CliResult progress = Cli({.args = {"progress", "--json", "--lessons", "1000"}});
        EXPECT_EQ(progress.status, 0) << progress.err;
        EXPECT_EQ(Lessons(progress), std::size_t(saved + 1));
        const CliResult again = Cli({.args = {"history", "recover"}});
        EXPECT_EQ(again.status, 0);
        EXPECT_EQ(again.out,
                  "the history " + history_.string() + " is not damaged: nothing to recover\n");
        std::set<std::string> files = Names(folder_);
        std::erase_if(files, [](const std::string &name) {
            return name == "history.sqlite3-wal" || name == "history.sqlite3-shm";
        });
        EXPECT_EQ(files, (std::set<std::string>{"history.sqlite3", "history.sqlite3.damaged"}));
    }
}

// sqlite3's .dump, as Debian ships it, leaves the schema's version out: the
// history rebuilt from it is known by its tables and written again.
TEST_F(CliHistoryAccessTest, AHistoryRebuiltWithDumpIsWrittenAgain)
{
    asUser_ = false;
    ASSERT_EQ(Check().status, 0);
    ASSERT_EQ(Check().status, 0);
    const mode_t umask = ::umask(022);
    const std::string copy = history_.string() + ".copy";
    ASSERT_EQ(std::system(("sqlite3 " + history_.string() + " .dump | sqlite3 " + copy).c_str()),
              0);
    ::umask(umask);
    std::filesystem::rename(copy, history_);
    ASSERT_EQ(Count(history_, "PRAGMA user_version"), 0);

    const CliResult check = Check();
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.err, "tonvera-cli check: the history " + history_.string() +
                             " could be read by other users: it is now yours alone (mode "
                             "0600)\n")
        << "the copy the shell made under umask 022";
    EXPECT_EQ(Count(history_, "PRAGMA user_version"), 3);
    const CliResult progress = Cli({.args = {"progress", "--json"}});
    EXPECT_EQ(progress.status, 0) << progress.err;
    EXPECT_EQ(Lessons(progress), 3u);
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

// A history other users could read (a copy rebuilt under umask 022, a
// file made by hand) becomes the user's alone once Tonvera writes to it,
// with its -wal and -shm, and one line says so the first time; the folder
// the user made keeps its mode.
TEST_F(CliHistoryAccessTest, AHistoryOthersCanReadIsMadePrivateWhenWrittenAndSaidOnce)
{
    asUser_ = false;
    ASSERT_EQ(Check().status, 0);
    ASSERT_EQ(Cli({.args = {"progress"}}).status, 0); // leaves the reader's -wal and -shm
    for (const std::filesystem::path &folder : {dir_ / "data", folder_})
        std::filesystem::permissions(folder, std::filesystem::perms(0755));
    for (const std::filesystem::path &file : {history_, Side("-wal"), Side("-shm")})
        std::filesystem::permissions(file, std::filesystem::perms(0644));
    if (Root()) {
        const CliResult other = Cli({.args = {"progress", "--json"}, .ordinaryUser = true});
        ASSERT_EQ(Lessons(other), 1u) << "another user cannot read the history to begin with";
    }

    const mode_t umask = ::umask(022);
    const CliResult first = Check();
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "tonvera-cli check: the history " + history_.string() +
                             " could be read by other users: it is now yours alone (mode 0600)\n");
    EXPECT_EQ(Mode(history_), 0600u);
    ASSERT_EQ(Cli({.args = {"progress"}}).status, 0);
    for (const std::filesystem::path &file : {Side("-wal"), Side("-shm")})
        if (std::filesystem::exists(file)) {
            EXPECT_EQ(Mode(file), 0600u) << file;
        }
    EXPECT_EQ(Mode(folder_), 0755u) << "the user's own folder changed";
    const CliResult second = Check();
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.err, "") << "said again";
    ::umask(umask);
    if (Root()) {
        const CliResult other = Cli({.args = {"progress", "--json"}, .ordinaryUser = true});
        EXPECT_EQ(other.status, 1) << "another user still reads every lesson";
        EXPECT_EQ(Lessons(other), 0u);
    }
}

} // namespace
} // namespace tonvera::test
