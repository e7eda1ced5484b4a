// The learner's history: what goes in comes out, and nothing already in it
// is lost to a full disk, a file it does not know, two writers or a kill.

#include "History.h"
#include "Migrations.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tonvera {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Each lesson has three entries in bySign, so each one recorded adds three rows to lesson_signs;
// the row counts in the tests below depend on that. The signs are UTF-8 text here, two bytes for a
// Cyrillic letter. Accuracy is stored as given and is not worked out from signs and errors. Speed
// range, score and drilled signs stay unset for the tests that need them.
Lesson MakeLesson(int koch, double accuracy, std::string sent = "KMURE SNAPT")
{
    Lesson lesson;
    lesson.source = "train";
    lesson.koch = koch;
    lesson.signSet = "KMURE";
    lesson.wpm = 20;
    lesson.spacing = "standard";
    lesson.sent = std::move(sent);
    lesson.copied = "KMURE SNAPT";
    lesson.signs = 10;
    lesson.errors = 1;
    lesson.accuracy = accuracy;
    lesson.bySign = {{"K", 2, 0, {}}, {"M", 2, 1, {}}, {"\xD0\x9A", 1, 1, {}}}; // and Cyrillic К
    return lesson;
}

// Runs a query that gives one number, straight through SQLite.
long long Count(const std::filesystem::path &path, const char *sql)
{
    // Opened read-only, so that a check cannot create a missing file or change the one under test.
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *statement = nullptr;
    // Stays -1 when the file cannot be opened or the query fails, which no expected count equals,
    // so an error is not taken for zero rows.
    long long value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    // The statement goes first: sqlite3_close refuses to close a connection that still has one
    // open.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

// Googletest builds a new fixture for each test, so each starts in its own directory with no
// history. The folders under it do not exist either, and several tests leave it to History to
// create them. dir_ must stay declared before path_, which is built from it.
class HistoryTest : public testing::Test {
protected:
    TempDir dir_;
    std::filesystem::path path_ = dir_ / "data/tonvera/history.sqlite3";
};

TEST_F(HistoryTest, KeepsARisingSpeedAndMigratesAnOlderHistory)
{
    // A history of the first schema, as its version wrote it, with one
    // lesson at one speed.
    std::filesystem::create_directories(path_.parent_path());
    sqlite3 *db = nullptr;
    sqlite3_open(path_.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE lessons (id INTEGER PRIMARY KEY, taken_at TEXT NOT NULL, "
                 "source TEXT NOT NULL, koch_level INTEGER, sign_set TEXT NOT NULL, wpm REAL, "
                 "farnsworth REAL, spacing TEXT NOT NULL, sent TEXT NOT NULL, copied TEXT NOT "
                 "NULL, signs INTEGER NOT NULL, errors INTEGER NOT NULL, accuracy REAL NOT NULL);"
                 "CREATE TABLE lesson_signs (lesson_id INTEGER NOT NULL REFERENCES lessons(id) "
                 "ON DELETE CASCADE, sign TEXT NOT NULL, sent INTEGER NOT NULL, wrong INTEGER NOT "
                 "NULL, PRIMARY KEY (lesson_id, sign));"
                 "INSERT INTO lessons VALUES (1, '2026-05-01T18:30:00Z', 'train', 4, 'KMUR', 18, "
                 "NULL, 'classic', 'KMUR', 'KMUR', 4, 0, 100);"
                 "PRAGMA user_version=1;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);

    Lesson rising = MakeLesson(5, 90);
    rising.wpm = 18;
    rising.wpmTo = 30;
    {
        // The block closes the writer before the file is opened for reading, so what is read below
        // comes from the file and not from a connection still in use.
        History history(path_, HistoryAccess::Write);
        history.Record(rising);
    }
    const std::vector<Lesson> recent = History(path_, HistoryAccess::Read).Recent(10);
    ASSERT_EQ(recent.size(), 2u);
    // A rising speed takes two fields, wpm for the start and wpmTo for the end: 18 and 30. The
    // lesson from the old schema has no second speed and must come back without one, not with 0 or
    // with a copy of the first.
    EXPECT_EQ(recent[0].wpm, 18);
    EXPECT_EQ(recent[0].wpmTo, 30) << "the last word's speed lost";
    EXPECT_EQ(recent[1].koch, 4) << "the older lesson lost in the migration";
    EXPECT_EQ(recent[1].wpmTo, std::nullopt) << "one speed read as a rising one";
    EXPECT_EQ(Count(path_, "PRAGMA user_version"), History::kSchemaVersion);
}

// Each earlier schema as its version wrote it, with one lesson in it.
constexpr const char *kSchemaOne =
    "CREATE TABLE lessons (id INTEGER PRIMARY KEY, taken_at TEXT NOT NULL, "
    "source TEXT NOT NULL, koch_level INTEGER, sign_set TEXT NOT NULL, wpm REAL, "
    "farnsworth REAL, spacing TEXT NOT NULL, sent TEXT NOT NULL, copied TEXT NOT "
    "NULL, signs INTEGER NOT NULL, errors INTEGER NOT NULL, accuracy REAL NOT NULL);"
    "CREATE TABLE lesson_signs (lesson_id INTEGER NOT NULL REFERENCES lessons(id) "
    "ON DELETE CASCADE, sign TEXT NOT NULL, sent INTEGER NOT NULL, wrong INTEGER NOT "
    "NULL, PRIMARY KEY (lesson_id, sign));"
    "INSERT INTO lessons VALUES (1, '2026-05-01T18:30:00Z', 'train', 4, 'KMUR', 18, "
    "NULL, 'classic', 'KMUR', 'KMUR', 4, 0, 100);"
    "INSERT INTO lesson_signs VALUES (1, 'K', 1, 0);";

TEST_F(HistoryTest, KeepsReactionTimesAndScoresAfterAMigrationFromEveryEarlierVersion)
{
    // Every row goes through the same steps: the old file is read, three drills are written, which
    // migrates it, and the result is read again.
    struct Case {
        const char *fault;
        int version;
        std::string sql; // "": an empty file
    };
    const Case cases[] = {
        {"an empty file was not given the whole schema", 0, ""},
        {"the first schema lost its lessons or got no reaction times", 1,
         std::string(kSchemaOne) + "PRAGMA user_version=1;"},
        {"the second schema lost its lessons or got no reaction times", 2,
         std::string(kSchemaOne) + "ALTER TABLE lessons ADD COLUMN wpm_to REAL;"
                                   "PRAGMA user_version=2;"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        TempDir dir;
        const std::filesystem::path path = dir / "history.sqlite3";
        // SQLite takes a file of zero bytes as an empty database with user_version 0. There is no
        // lessons table to read in it, so the reader's checks belong to the other branch only.
        if (c.sql.empty()) {
            WriteFile(path, "");
        } else {
            sqlite3 *db = nullptr;
            sqlite3_open(path.c_str(), &db);
            ASSERT_EQ(sqlite3_exec(db, c.sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
            // A reader reads the older schema as it is, with no reaction times.
            const History older(path, HistoryAccess::Read);
            // Opening for reading must not migrate. The columns for reaction times and scores are
            // not there yet, and the queries for them have to answer with empty lists instead of
            // failing.
            EXPECT_EQ(older.Recent(10).size(), 1u);
            EXPECT_TRUE(older.ReactionTimes(10).empty());
            EXPECT_TRUE(older.BestScores("train", 10).empty());
        }
        Lesson drill = MakeLesson(2, 75);
        drill.source = "drill-signs";
        // K has a reaction time and M has none, so M must be missing from ReactionTimes below.
        drill.bySign = {{"K", 4, 1, 412.5}, {"M", 2, 0, std::nullopt}};
        drill.score = 300;
        Lesson again = drill;
        again.bySign = {{"K", 2, 0, 300.0}};
        again.score = 500;
        // Has the same 300 points as the first drill but no signs, so it counts among the lessons
        // and scores without adding a reaction time.
        Lesson tie = drill;
        tie.bySign = {};
        {
            History history(path, HistoryAccess::Write);
            history.Record(drill);
            history.Record(again);
            history.Record(tie);
        }
        const History history(path, HistoryAccess::Read);
        // Three drills, and for versions 1 and 2 the lesson that was already in the file.
        EXPECT_EQ(history.Recent(10).size(), c.version == 0 ? 3u : 4u);
        std::vector<int> best;
        // A lesson without points would show up as -1 in the comparison below instead of throwing.
        for (const Lesson &lesson : history.BestScores("drill-signs", 10))
            best.push_back(lesson.score.value_or(-1));
        EXPECT_EQ(best, (std::vector<int>{500, 300, 300})) << "not the most points first";
        EXPECT_EQ(history.BestScores("drill-signs", 2).size(), 2u);
        EXPECT_TRUE(history.BestScores("train", 10).empty()) << "a lesson without points";
        EXPECT_EQ(history.Recent(1)[0].score, 300);
        std::vector<int> last;
        // Here the order is by time and not by points: the tie with 300 was recorded last, the
        // drill with 500 before it.
        for (const Lesson &lesson : history.LastScores("drill-signs", 2))
            last.push_back(lesson.score.value_or(-1));
        EXPECT_EQ(last, (std::vector<int>{300, 500})) << "not the newest first";
        const std::vector<SignReactions> reactions = history.ReactionTimes(10);
        ASSERT_EQ(reactions.size(), 1u) << "a sign without a reaction time was given one";
        EXPECT_EQ(reactions[0].sign, "K");
        // The medians run from the oldest lesson to the newest, the other way round from Recent.
        EXPECT_EQ(reactions[0].mediansMs, (std::vector<double>{412.5, 300.0}));
        // The limit counts lessons, also those without reaction times. The last two are the tie,
        // which has no signs, and the drill before it, so only 300.0 remains and 412.5 falls
        // outside.
        EXPECT_EQ(history.ReactionTimes(2)[0].mediansMs, std::vector<double>{300.0});
        // Written as a number, unlike the other version checks, so a new schema step has to be
        // entered here as well as in the message that names the newest known schema.
        EXPECT_EQ(Count(path, "PRAGMA user_version"), 3);
    }
}

// A sign's count comes from the last drill that sent it. The second drill replaces M's 1 with 2
// and leaves K at 3, since it did not send K.
TEST_F(HistoryTest, KeepsEachDrilledSignAsTheLastDrillThatSentItLeftIt)
{
    Lesson first = MakeLesson(2, 75);
    first.source = "drill-signs";
    first.drilled = {{"K", 3}, {"M", 1}};
    Lesson second = first;
    // A sign with 0 in a row is still a drilled one and must be listed.
    second.drilled = {{"M", 2}, {"\xD0\xA3", 0}}; // and Cyrillic У
    // Has no drilled signs; recording it must neither clear nor change those of the drills.
    const Lesson train = MakeLesson(2, 90);
    {
        History history(path_, HistoryAccess::Write);
        EXPECT_TRUE(history.DrilledSigns().empty());
        history.Record(first);
        history.Record(second);
        history.Record(train);
    }
    const History history(path_, HistoryAccess::Read);
    std::vector<std::pair<std::string, int>> drilled;
    for (const DrilledSign &sign : history.DrilledSigns())
        drilled.emplace_back(sign.sign, sign.inARow);
    EXPECT_EQ(drilled,
              (std::vector<std::pair<std::string, int>>{{"K", 3}, {"M", 2}, {"\xD0\xA3", 0}}));
}

// sqlite3's .dump leaves user_version out: a file rebuilt from it at any
// step of the schema is known by its tables and brought up to date once.
TEST_F(HistoryTest, AHistoryThatLostItsVersionIsKnownByItsTables)
{
    // The steps come from the program's own list, so a step added there is tested here without a
    // new row.
    const std::span<const char *const> steps = HistoryMigrations();
    for (std::size_t reached = 1; reached <= steps.size(); ++reached) {
        SCOPED_TRACE("a file of schema " + std::to_string(reached) + " without its version");
        TempDir dir;
        const std::filesystem::path path = dir / "history.sqlite3";
        sqlite3 *db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // Runs the first steps only and sets no version, which leaves a file with the tables of
        // that schema.
        for (std::size_t step = 0; step < reached; ++step)
            ASSERT_EQ(sqlite3_exec(db, steps[step], nullptr, nullptr, nullptr), SQLITE_OK);
        // Names its columns, so the same statement fits each schema, whatever columns the later
        // steps add.
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT INTO lessons (taken_at, source, sign_set, spacing, sent, "
                               "copied, signs, errors, accuracy) VALUES ('2026-05-01T18:30:00Z', "
                               "'train', 'KM', 'standard', 'KM', 'KM', 2, 0, 100)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        // The reader has to cope with the file before any writer has brought it up to date.
        EXPECT_EQ(History(path, HistoryAccess::Read).Recent(10).size(), 1u);
        {
            // Opening for writing must run just the steps the file lacks. Repeating one that adds
            // a column would fail, as SQLite refuses a second column of the same name, and leaving
            // one out would lose the place for the reaction time or the score recorded here.
            History history(path, HistoryAccess::Write);
            Lesson drill = MakeLesson(2, 75);
            drill.bySign = {{"K", 4, 1, 412.5}};
            drill.score = 300;
            history.Record(drill);
        }
        EXPECT_EQ(Count(path, "PRAGMA user_version"), History::kSchemaVersion);
        const History history(path, HistoryAccess::Read);
        EXPECT_EQ(history.Recent(10).size(), 2u);
        EXPECT_EQ(history.Recent(1)[0].score, 300);
    }
}

TEST_F(HistoryTest, KeepsLessonsAndTheirSigns)
{
    {
        History history(path_, HistoryAccess::Write);
        history.Record(MakeLesson(2, 80));
        history.Record(MakeLesson(3, 95));
    }
    const History history(path_, HistoryAccess::Read); // opened again, as by the next command
    const std::vector<Lesson> recent = history.Recent(10);
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].koch, 3) << "newest first";
    EXPECT_EQ(recent[0].accuracy, 95);
    EXPECT_EQ(recent[0].wpm, 20);
    EXPECT_EQ(recent[0].farnsworth, std::nullopt);
    EXPECT_EQ(recent[0].sent, "KMURE SNAPT");
    // A time such as 2026-05-01T18:30:00Z has 20 characters.
    EXPECT_EQ(recent[0].when.size(), 20u) << recent[0].when;
    EXPECT_EQ(history.Recent(1).size(), 1u);

    // SignTotals takes the number of newest lessons to add up. M was sent 2 times with 1 wrong in
    // each, so one lesson gives 2 and both give 4 sent and 2 wrong.
    const std::vector<SignCount> lastOne = history.SignTotals(1);
    ASSERT_EQ(lastOne.size(), 3u);
    EXPECT_EQ(lastOne[1].sign, "M");
    EXPECT_EQ(lastOne[1].sent, 2);
    const std::vector<SignCount> both = history.SignTotals(2);
    EXPECT_EQ(both[1].sent, 4);
    EXPECT_EQ(both[1].wrong, 2);
    EXPECT_EQ(both[2].sign, "\xD0\x9A");

    EXPECT_EQ(Count(path_, "PRAGMA user_version"), History::kSchemaVersion);
    // Two lessons with three signs each.
    EXPECT_EQ(Count(path_, "SELECT COUNT(*) FROM lesson_signs"), 6);
}

// Files the history must refuse, in one line naming the file, without
// changing a byte of them.
TEST_F(HistoryTest, RefusesAFileItDoesNotKnowAndLeavesItAsItWas)
{
    struct Case {
        const char *fault;
        // Puts the unwelcome file at the given path, whose folder already exists.
        std::function<void(const std::filesystem::path &)> make;
        const char *says;
    };
    const Case cases[] = {
        {"a file that is no database was overwritten",
         [](const std::filesystem::path &path) {
             // The first bytes are not SQLite's header, by which a database is known.
             WriteFile(path, std::string(8192, 'x') + "notes the learner kept here");
         },
         "file is not a database"},
        {"a history from a newer version was downgraded",
         [](const std::filesystem::path &path) {
             {
                 // A real history, closed before its version is raised, so the number is the only
                 // thing that makes it unknown.
                 History history(path, HistoryAccess::Write);
                 history.Record(MakeLesson(5, 91));
             }
             sqlite3 *db = nullptr;
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "written by a newer version of Tonvera (schema 99; this one knows up to 3)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        // Removes the file of the row before, which would otherwise still be there when the next
        // one is made.
        std::filesystem::remove_all(dir_ / "data");
        std::filesystem::create_directories(path_.parent_path());
        c.make(path_);
        const std::string before = ReadFile(path_);
        try {
            History history(path_, HistoryAccess::Write);
            // Records the failure and goes on, so the bytes are still compared when the file was
            // wrongly opened.
            ADD_FAILURE() << "opened";
        } catch (const HistoryError &error) {
            const std::string message = error.what();
            EXPECT_EQ(message.find('\n'), std::string::npos);
            EXPECT_NE(message.find("cannot open the history " + path_.string() + ": " + c.says),
                      std::string::npos)
                << message;
        }
        // Compared after the refusal, so a change made before the error was noticed shows as well.
        EXPECT_EQ(ReadFile(path_), before);
    }
}

TEST_F(HistoryTest, AFullDiskLeavesTheHistoryAsItWas)
{
    {
        History history(path_, HistoryAccess::Write);
        history.Record(MakeLesson(2, 50));
    }
    const std::uintmax_t size = std::filesystem::file_size(path_);
    {
        History history(path_, HistoryAccess::Write);
        // The limit lives inside this block only and ends with it, before the next Record. The
        // 200000 signs of the lesson cannot fit into 40000 bytes, so the write must fail partway
        // and be undone.
        EXPECT_THROW(
            {
                // Room for the index, none for the new lesson's pages.
                const test::FileSizeLimit limit(40000);
                try {
                    history.Record(MakeLesson(3, 60, std::string(200000, 'E')));
                } catch (const HistoryError &error) {
                    // Checked in here because EXPECT_THROW looks at the exception's type and not
                    // at its text.
                    EXPECT_NE(std::string(error.what())
                                  .find("cannot record the lesson in " + path_.string() +
                                        ": File too large (the history is as it was)"),
                              std::string::npos)
                        << error.what();
                    // Passed on, or EXPECT_THROW would see no exception.
                    throw;
                }
            },
            HistoryError);
        // The same History object must work again after the failed write, with no transaction left
        // open.
        history.Record(MakeLesson(4, 70));
    }
    EXPECT_GE(std::filesystem::file_size(path_), size);
    const History history(path_, HistoryAccess::Read);
    const std::vector<Lesson> lessons = history.Recent(10);
    ASSERT_EQ(lessons.size(), 2u) << "the first lesson and the one after the disk had room";
    EXPECT_EQ(lessons[0].koch, 4);
    EXPECT_EQ(lessons[1].koch, 2);
    // Three rows for each of the two lessons kept: the failed one left none behind.
    EXPECT_EQ(Count(path_, "SELECT COUNT(*) FROM lesson_signs"), 6);
    // integrity_check gives a single row saying ok for a sound file and rows with the errors
    // otherwise, so the count is 1 only when the file is whole.
    EXPECT_EQ(
        Count(path_, "SELECT COUNT(*) FROM pragma_integrity_check WHERE integrity_check='ok'"), 1);
}

TEST_F(HistoryTest, TwoSessionsAtOnceBothRecordEveryLesson)
{
    constexpr int kEach = 40;
    // Each thread opens its own History, so the two meet only in the file and have to wait for
    // each other's locks. An exception leaving a thread ends the whole test program, so a lock
    // reported as an error would not go unnoticed.
    const auto session = [this](int koch) {
        History history(path_, HistoryAccess::Write); // each creates the file if it is first
        for (int i = 0; i < kEach; ++i)
            history.Record(MakeLesson(koch, 90));
    };
    // The level, 2 or 3, marks which session wrote a lesson, and the counts below use it to tell
    // them apart.
    std::thread first(session, 2), second(session, 3);
    first.join();
    second.join();
    EXPECT_EQ(Count(path_, "SELECT COUNT(*) FROM lessons WHERE koch_level=2"), kEach);
    EXPECT_EQ(Count(path_, "SELECT COUNT(*) FROM lessons WHERE koch_level=3"), kEach);
    // 2 sessions x 40 lessons x 3 signs = 240 rows.
    EXPECT_EQ(Count(path_, "SELECT COUNT(*) FROM lesson_signs"), 2 * kEach * 3);
}

// A session killed at an arbitrary moment of writing: every lesson in the
// file has all its signs, and the file is whole.
TEST_F(HistoryTest, AKillAtAnyMomentLeavesWholeLessons)
{
    // The file and its tables exist before the first kill, and one whole lesson is already in it.
    History(path_, HistoryAccess::Write).Record(MakeLesson(2, 90));
    // The fixed seed repeats the same delays in each run, though not the point the writer has
    // reached by then.
    std::mt19937 random(18);
    // All rounds use the same file, so each later writer also has to open what the last kill left
    // behind.
    for (int round = 0; round < 8; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must not get back into the test runner. It writes until it is killed, and if
        // anything throws it leaves through _exit, which runs no destructors, such as that of the
        // copied TempDir, and does not flush output buffers copied from the parent.
        if (child == 0) {
            try {
                History history(path_, HistoryAccess::Write);
                for (;;)
                    history.Record(MakeLesson(3, 90));
            } catch (...) {
            }
            ::_exit(1);
        }
        // Not a wait for anything: the moment of the kill, drawn at random.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 30000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that ended by itself through _exit(1) is not reported as signalled, so a writer
        // that failed cannot pass for one that was killed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed before it was killed";
    }
    const History history(path_, HistoryAccess::Read);
    // More than the lesson recorded at the start, so at least one killed writer got a lesson into
    // the file; otherwise the checks below would prove little.
    EXPECT_GT(history.Recent(1000000).size(), 1u);
    // The inner query lists the lessons with exactly three signs. A lesson outside that list, with
    // fewer rows or none, was written only in part.
    EXPECT_EQ(Count(path_, "SELECT COUNT(*) FROM lessons WHERE id NOT IN (SELECT lesson_id FROM "
                           "lesson_signs GROUP BY lesson_id HAVING COUNT(*) = 3)"),
              0);
    EXPECT_EQ(
        Count(path_, "SELECT COUNT(*) FROM pragma_integrity_check WHERE integrity_check='ok'"), 1);
}

TEST(HistoryPath, FollowsXdgDataHomeElseTheHome)
{
    struct Case {
        const char *name;
        // Null and an empty string are separate cases, though both must lead to the path under
        // HOME.
        const char *xdg; // nullptr: unset
        const char *expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME set", "/data/me", "/data/me/tonvera/history.sqlite3"},
        {"XDG_DATA_HOME unset", nullptr, "/home/me/.local/share/tonvera/history.sqlite3"},
        {"XDG_DATA_HOME empty", "", "/home/me/.local/share/tonvera/history.sqlite3"},
        {"XDG_DATA_HOME relative, which the standard says to ignore", "data",
         "/home/me/.local/share/tonvera/history.sqlite3"},
    };
    // Copied into strings before setenv runs, as the pointers getenv returns may no longer hold
    // afterwards.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char *xdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = xdg ? xdg : "";
    ::setenv("HOME", "/home/me", 1);
    // The variables belong to the whole process. EXPECT_EQ does not leave the test when a row
    // fails, so the code after the loop still puts them back for the other tests.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.xdg)
            ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(DefaultHistoryPath(), c.expected);
    }
    ::setenv("HOME", home.c_str(), 1);
    // The old pointer only tells whether the variable was set; its text comes from the copy. A
    // variable that was unset is removed again, not left empty.
    if (xdg)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace tonvera
