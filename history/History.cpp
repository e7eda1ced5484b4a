#include "History.h"

#include "Migrations.h"
#include "SqliteReason.h"
#include "Statement.h"
#include "Translation.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <sqlite3.h>

namespace tonvera {

namespace {

// Long enough for another session to write its lesson.
constexpr int kBusyTimeoutMs = 10000;

std::filesystem::path DataHome()
{
    const char *xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/')
        return xdg;
    const char *home = std::getenv("HOME");
    if (!home || *home != '/')
        throw HistoryError(_("no history: neither XDG_DATA_HOME nor HOME names a folder"));
    return std::filesystem::path(home) / ".local" / "share";
}

void MakeFolder(const std::filesystem::path &folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw HistoryError(Substituted(_("cannot create the history's folder {1}: {2}"),
                                       {folder.string(), error.message()}));
}

} // namespace

std::filesystem::path DefaultHistoryPath()
{
    return DataHome() / "tonvera" / "history.sqlite3";
}

std::string UtcNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

History::History(std::filesystem::path path) : path_(std::move(path))
{
    if (path_.has_parent_path())
        MakeFolder(path_.parent_path());
    const int opened =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        const std::string why = SqliteReason(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(opened));
        sqlite3_close(db_);
        db_ = nullptr;
        FailToOpen(why);
    }
    try {
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        // Read before anything is written, so that a file this version does
        // not know is left exactly as it is.
        const std::int64_t found = SchemaVersion();
        if (found > kSchemaVersion)
            Fail(Substituted(
                _("cannot open the history {1}: written by a newer version of "
                  "Tonvera (schema {2}; this one knows up to {3})"),
                {path_.string(), std::to_string(found), std::to_string(kSchemaVersion)}));
        SwitchToWriteAheadLog();
        Execute("PRAGMA foreign_keys=ON");
        Migrate();
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
}

History::~History()
{
    sqlite3_close(db_);
}

void History::Fail(const std::string &what) const
{
    throw HistoryError(what);
}

void History::FailToOpen(const std::string &why) const
{
    Fail(Substituted(_("cannot open the history {1}: {2}"), {path_.string(), why}));
}

void History::FailToRead(const std::string &why) const
{
    Fail(Substituted(_("cannot read the history {1}: {2}"), {path_.string(), why}));
}

std::int64_t History::SchemaVersion()
{
    Statement version(db_, "PRAGMA user_version",
                      [this](const std::string &why) { FailToOpen(why); });
    version.Step();
    return version.Integer(0);
}

// Switching a new file to the write-ahead log needs it to itself, and SQLite
// answers "database is locked" at once, without its busy handler, while
// another session is opening the same new file: wait as long as for a lock.
void History::SwitchToWriteAheadLog()
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    while (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_BUSY &&
           std::chrono::steady_clock::now() < deadline)
        sqlite3_sleep(5);
    Execute("PRAGMA journal_mode=WAL");
}

void History::Execute(const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string why = SqliteReason(message ? message : sqlite3_errmsg(db_));
        sqlite3_free(message);
        FailToOpen(why);
    }
}

// Each step in a transaction of its own that reads the version again once
// it holds the write lock, so two sessions creating the file at once apply
// every step once.
void History::Migrate()
{
    const std::span<const char *const> steps = HistoryMigrations();
    for (;;) {
        Execute("BEGIN IMMEDIATE");
        try {
            const auto found = std::size_t(SchemaVersion());
            if (found >= steps.size()) {
                Execute("COMMIT");
                return;
            }
            Execute(steps[found]);
            Execute(("PRAGMA user_version=" + std::to_string(found + 1)).c_str());
            Execute("COMMIT");
        } catch (...) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
}

std::int64_t History::Record(const Lesson &lesson)
{
    const auto fail = [this](const std::string &why) {
        Fail(Substituted(_("cannot record the lesson in {1}: {2} (the history is as it was)"),
                         {path_.string(), why}));
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(SqliteReason(sqlite3_errmsg(db_)));
    try {
        Statement insert(db_,
                         "INSERT INTO lessons (taken_at, source, koch_level, sign_set, wpm, "
                         "farnsworth, spacing, sent, copied, signs, errors, accuracy, wpm_to) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         fail);
        insert.Bind(1, lesson.when.empty() ? UtcNow() : lesson.when)
            .Bind(2, lesson.source)
            .Bind(3, lesson.koch)
            .Bind(4, lesson.signSet)
            .Bind(5, lesson.wpm)
            .Bind(6, lesson.farnsworth)
            .Bind(7, lesson.spacing)
            .Bind(8, lesson.sent)
            .Bind(9, lesson.copied)
            .Bind(10, std::int64_t(lesson.signs))
            .Bind(11, std::int64_t(lesson.errors))
            .Bind(12, lesson.accuracy)
            .Bind(13, lesson.wpmTo)
            .Run();
        const std::int64_t id = sqlite3_last_insert_rowid(db_);
        Statement sign(
            db_, "INSERT INTO lesson_signs (lesson_id, sign, sent, wrong) VALUES (?, ?, ?, ?)",
            fail);
        for (const SignCount &count : lesson.bySign) {
            sign.Bind(1, id)
                .Bind(2, count.sign)
                .Bind(3, std::int64_t(count.sent))
                .Bind(4, std::int64_t(count.wrong))
                .Run();
            sign.Reset();
        }
        Statement commit(db_, "COMMIT", fail);
        commit.Run();
        return id;
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::vector<Lesson> History::Recent(int count) const
{
    const auto fail = [this](const std::string &why) { FailToRead(why); };
    Statement select(db_,
                     "SELECT id, taken_at, source, koch_level, sign_set, wpm, farnsworth, "
                     "spacing, sent, copied, signs, errors, accuracy, wpm_to FROM lessons "
                     "ORDER BY id DESC LIMIT ?",
                     fail);
    select.Bind(1, std::int64_t(count));
    std::vector<Lesson> lessons;
    while (select.Step()) {
        Lesson lesson;
        lesson.id = select.Integer(0);
        lesson.when = select.Text(1);
        lesson.source = select.Text(2);
        if (!select.IsNull(3))
            lesson.koch = int(select.Integer(3));
        lesson.signSet = select.Text(4);
        if (!select.IsNull(5))
            lesson.wpm = select.Real(5);
        if (!select.IsNull(6))
            lesson.farnsworth = select.Real(6);
        lesson.spacing = select.Text(7);
        lesson.sent = select.Text(8);
        lesson.copied = select.Text(9);
        lesson.signs = int(select.Integer(10));
        lesson.errors = int(select.Integer(11));
        lesson.accuracy = select.Real(12);
        if (!select.IsNull(13))
            lesson.wpmTo = select.Real(13);
        lessons.push_back(std::move(lesson));
    }
    return lessons;
}

std::vector<SignCount> History::SignTotals(int lessons) const
{
    Statement select(
        db_,
        "SELECT sign, SUM(sent), SUM(wrong) FROM lesson_signs WHERE lesson_id IN "
        "(SELECT id FROM lessons ORDER BY id DESC LIMIT ?) GROUP BY sign ORDER BY sign",
        [this](const std::string &why) { FailToRead(why); });
    select.Bind(1, std::int64_t(lessons));
    std::vector<SignCount> totals;
    while (select.Step())
        totals.push_back({select.Text(0), int(select.Integer(1)), int(select.Integer(2))});
    return totals;
}

} // namespace tonvera
