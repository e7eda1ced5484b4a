#include "History.h"

#include "HistoryFiles.h"
#include "Migrations.h"
#include "SchemaOfTables.h"
#include "SqliteReason.h"
#include "Statement.h"
#include "Translation.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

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

std::function<void(const std::string &)> &Notices()
{
    static std::function<void(const std::string &)> tell;
    return tell;
}

bool Exists(const std::filesystem::path &path)
{
    return ::access(path.c_str(), F_OK) == 0;
}

bool IsDamage(int code)
{
    return (code & 0xff) == SQLITE_CORRUPT;
}

// text as one word of a POSIX shell.
std::string ShellWord(const std::string &text)
{
    if (!text.empty() &&
        text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                               "0123456789/._-+=:,@%") == std::string::npos)
        return text;
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The user's login name, or the number where none is known.
std::string UserName(uid_t user)
{
    passwd entry{};
    passwd *found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(user, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return found->pw_name;
    return std::to_string(user);
}

} // namespace

void SetHistoryNotices(std::function<void(const std::string &notice)> tell)
{
    Notices() = std::move(tell);
}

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

History::History(std::filesystem::path path, HistoryAccess access) : path_(std::move(path))
{
    try {
        if (access == HistoryAccess::Write)
            OpenForWriting();
        else
            OpenForReading();
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

History::~History()
{
    sqlite3_close(db_);
}

void History::Connect(const std::string &name, int flags)
{
    const int opened = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (opened != SQLITE_OK)
        FailToOpen(db_ ? SqliteReason(db_) : SqliteReason(sqlite3_errstr(opened)));
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

// SQLite makes -wal and -shm beside the history for any reader, with the
// history's mode, and the first to open them writes the 32 KiB index anew:
// a read-only history would get a read-only -shm that stops every writer
// later, a read-only folder or a full disk a failure and a stray 3-byte
// -shm. There the file is read as it stands, which is the whole history
// unless a log is waiting in a -wal (a running writer's, with its -shm).
void History::OpenForReading()
{
    // Another user's -wal or -shm that cannot be used is no matter unless a
    // log waits in it.
    const std::optional<ForeignFile> foreign = FileOfAnotherUser(path_, false);
    const bool logWaiting = LogWaiting(path_);
    if (foreign && (foreign->path == path_ || logWaiting))
        Fail(Substituted(_("cannot read the history {1}: {2}"),
                         {path_.string(), OwnedElsewhere(*foreign)}));
    if (!foreign &&
        (logWaiting || (FileWriteBlocker(path_) == 0 && FolderWriteBlocker(path_) == 0 &&
                        IndexRoomBlocker(path_) == 0)))
        Connect(path_.string(), SQLITE_OPEN_READONLY);
    else
        Connect(ImmutableUri(path_), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    schema_ = SchemaVersion();
    RefuseNewer();
}

void History::OpenForWriting()
{
    if (path_.has_parent_path())
        MakePrivateFolder(path_.parent_path());
    CheckWritable();
    MakePrivateFile(path_);
    Connect(path_.string(), SQLITE_OPEN_READWRITE);
    if (sqlite3_db_readonly(db_, "main") == 1)
        FailToWrite(SqliteReason("attempt to write a readonly database"));
    // Read before anything is written, so that a file this version does not
    // know, or a damaged one, is left exactly as it is.
    schema_ = SchemaVersion();
    RefuseNewer();
    RefuseDamaged();
    // Once the file is known to be written, and with the side files its
    // reading made.
    if (KeepToOwner(path_) && Notices())
        Notices()(Substituted(_("the history {1} could be read by other users: it is now yours "
                                "alone (mode 0600)"),
                              {path_.string()}));
    SwitchToWriteAheadLog();
    Execute("PRAGMA foreign_keys=ON");
    Migrate();
    schema_ = kSchemaVersion;
}

// What SQLite would stumble on only once a lesson is to be kept.
void History::CheckWritable() const
{
    if (const int error = FolderWriteBlocker(path_))
        Fail(Substituted(_("cannot write the history {1}: its folder is not writable ({2})"),
                         {path_.string(), std::strerror(error)}));
    if (const std::optional<ForeignFile> foreign = FileOfAnotherUser(path_, true))
        FailToWrite(OwnedElsewhere(*foreign));
    if (Exists(path_))
        if (const int error = FileWriteBlocker(path_))
            FailToWrite(std::strerror(error));
    if (const auto [side, error] = RepairSideFiles(path_); error)
        FailToWrite(side.string() + ": " + std::strerror(error));
    if (const int error = LessonRoomBlocker(path_))
        FailToWrite(error == EFBIG ? std::strerror(error) : _("database or disk is full"));
}

// Every check before writing, so that a lesson never goes into a damaged
// file (where it could be lost with the rest) and the learner learns of the
// damage while the file can still be recovered. The full check, unlike the
// quick one, also finds a damaged index; it takes about 20 ms on 1,000
// lessons and 0.2 s on 10,000 (benchmarks/HistoryBenchmark.cpp), little
// beside a lesson.
void History::RefuseDamaged()
{
    Statement check(db_, "PRAGMA integrity_check(1)", [this](const std::string &why) {
        if (IsDamage(sqlite3_errcode(db_)))
            FailAsDamaged(why, true);
        FailToOpen(why);
    });
    check.Step();
    std::string found = check.Text(0);
    if (found == "ok")
        return;
    if (found.starts_with("*** ")) // "*** in database main ***", then the first fault
        found.erase(0, found.find('\n') + 1);
    FailAsDamaged(found.substr(0, found.find('\n')), true);
}

void History::RefuseNewer() const
{
    if (schema_ > kSchemaVersion)
        Fail(
            Substituted(_("cannot open the history {1}: written by a newer version of "
                          "Tonvera (schema {2}; this one knows up to {3})"),
                        {path_.string(), std::to_string(schema_), std::to_string(kSchemaVersion)}));
}

void History::Fail(const std::string &what) const
{
    throw HistoryError(what);
}

// Whose the file is, and the two ways out: the owner's run, or the files
// given to this user.
std::string History::OwnedElsewhere(const ForeignFile &file) const
{
    const std::string owner = UserName(file.owner), user = UserName(::geteuid());
    const std::string chown =
        "sudo chown " + ShellWord(user) + " " + ShellWord(path_.string()) + "*";
    if (file.path == path_)
        return Substituted(_("it belongs to {1}, not to you ({2}); run the command as {1}, or "
                             "make the history yours: {3}"),
                           {owner, user, chown});
    return Substituted(_("{1} beside it belongs to {2}, not to you ({3}); run the command as "
                         "{2}, or make the history yours: {4}"),
                       {file.path.string(), owner, user, chown});
}

void History::FailToOpen(const std::string &why) const
{
    if (db_ && IsDamage(sqlite3_errcode(db_)))
        FailAsDamaged(why, false);
    Fail(Substituted(_("cannot open the history {1}: {2}"), {path_.string(), why}));
}

void History::FailToWrite(const std::string &why) const
{
    Fail(Substituted(_("cannot write the history {1}: {2}"), {path_.string(), why}));
}

void History::FailToRead(const std::string &why) const
{
    if (IsDamage(sqlite3_errcode(db_)))
        FailAsDamaged(why, false);
    Fail(Substituted(_("cannot read the history {1}: {2}"), {path_.string(), why}));
}

// The recovery reads every row SQLite still can; sqlite3's own ways fail
// on Debian 12 (.recover with "SQL logic error", and .dump of a damaged
// file ends with ROLLBACK, leaving an empty file).
void History::FailAsDamaged(const std::string &why, bool writing) const
{
    Fail(Substituted(writing ? _("cannot write the history {1}: it is damaged ({2}); recover its "
                                 "lessons with tonvera-cli history recover (the damaged file is "
                                 "kept)")
                             : _("cannot read the history {1}: it is damaged ({2}); recover its "
                                 "lessons with tonvera-cli history recover (the damaged file is "
                                 "kept)"),
                     {path_.string(), why}));
}

std::int64_t History::StoredVersion()
{
    Statement version(db_, "PRAGMA user_version",
                      [this](const std::string &why) { FailToOpen(why); });
    version.Step();
    return version.Integer(0);
}

// user_version, or for a file that lost it (sqlite3's .dump leaves it out)
// the version its tables show.
std::int64_t History::SchemaVersion()
{
    if (const std::int64_t stored = StoredVersion())
        return stored;
    return SchemaVersionOfTables(db_, [this](const std::string &why) { FailToOpen(why); });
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
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        FailToOpen(SqliteReason(db_));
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
            const std::size_t reached = found < steps.size() ? found + 1 : found;
            if (found < steps.size())
                Execute(steps[found]);
            if (std::size_t(StoredVersion()) != reached) // also keeps a version only inferred
                Execute(("PRAGMA user_version=" + std::to_string(reached)).c_str());
            Execute("COMMIT");
            if (reached >= steps.size())
                return;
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
    const std::string when = lesson.when.empty() ? UtcNow() : lesson.when;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(SqliteReason(db_));
    std::int64_t id = 0;
    try {
        Statement insert(
            db_,
            "INSERT INTO lessons (taken_at, source, koch_level, sign_set, wpm, "
            "farnsworth, spacing, sent, copied, signs, errors, accuracy, wpm_to, score, "
            "conditions, course_wpm) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            fail);
        insert.Bind(1, when)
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
            .Bind(14, lesson.score)
            .BindOrNull(15, lesson.conditions)
            .Bind(16, lesson.courseWpm)
            .Run();
        id = sqlite3_last_insert_rowid(db_);
        Statement sign(db_,
                       "INSERT INTO lesson_signs (lesson_id, sign, sent, wrong, reaction_ms) "
                       "VALUES (?, ?, ?, ?, ?)",
                       fail);
        for (const SignCount &count : lesson.bySign) {
            sign.Bind(1, id)
                .Bind(2, count.sign)
                .Bind(3, std::int64_t(count.sent))
                .Bind(4, std::int64_t(count.wrong))
                .Bind(5, count.reactionMs)
                .Run();
            sign.Reset();
        }
        if (!lesson.drilled.empty()) {
            Statement drilled(db_,
                              "INSERT INTO drilled_signs (sign, in_a_row, lesson_id) VALUES (?, ?, "
                              "?) ON CONFLICT (sign) DO UPDATE SET in_a_row = excluded.in_a_row, "
                              "lesson_id = excluded.lesson_id",
                              fail);
            for (const DrilledSign &state : lesson.drilled) {
                drilled.Bind(1, state.sign).Bind(2, std::int64_t(state.inARow)).Bind(3, id).Run();
                drilled.Reset();
            }
        }
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        FailToCommit(id, when, lesson.sent, SqliteReason(db_));
    return id;
}

void History::ChooseLevel(int level)
{
    const auto fail = [this](const std::string &why) {
        Fail(Substituted(_("cannot keep the level chosen in {1}: {2} (the history is as it was)"),
                         {path_.string(), why}));
    };
    Statement insert(db_,
                     "INSERT INTO level_choices (chosen_at, koch_level, after_lesson) "
                     "VALUES (?, ?, (SELECT COALESCE(MAX(id), 0) FROM lessons))",
                     fail);
    insert.Bind(1, UtcNow()).Bind(2, std::int64_t(level)).Run();
}

std::optional<LevelChoice> History::LastLevelChoice() const
{
    // An older schema had no choices.
    if (schema_ < 3)
        return std::nullopt;
    Statement select(db_,
                     "SELECT chosen_at, koch_level, after_lesson FROM level_choices "
                     "ORDER BY id DESC LIMIT 1",
                     [this](const std::string &why) { FailToRead(why); });
    if (!select.Step())
        return std::nullopt;
    return LevelChoice{select.Text(0), int(select.Integer(1)), select.Integer(2)};
}

// A commit the disk reported as failed (a write or sync of the log) may
// still have left the whole lesson in the log, where the next session
// finds it. Looked for once this connection is closed, as every later
// session sees the history, so that the learner knows whether to record
// the lesson again.
void History::FailToCommit(std::int64_t id, const std::string &when, const std::string &sent,
                           const std::string &why)
{
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
    std::optional<bool> kept;
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        sqlite3_exec(db_, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
        kept = Holds(id, when, sent);
    }
    if (!kept)
        Fail(Substituted(_("cannot record the lesson in {1}: {2}; whether it is in the history "
                           "cannot be told (see tonvera-cli progress)"),
                         {path_.string(), why}));
    if (*kept)
        Fail(Substituted(_("the disk reported an error as the lesson was recorded in {1} ({2}), "
                           "yet the lesson is in the history: do not record it again"),
                         {path_.string(), why}));
    Fail(Substituted(_("cannot record the lesson in {1}: {2} (the history is as it was)"),
                     {path_.string(), why}));
}

std::optional<bool> History::Holds(std::int64_t id, const std::string &when,
                                   const std::string &sent) const
{
    sqlite3_stmt *look = nullptr;
    std::optional<bool> found;
    if (sqlite3_prepare_v2(
            db_, "SELECT COUNT(*) FROM lessons WHERE id = ? AND taken_at = ? AND sent = ?", -1,
            &look, nullptr) == SQLITE_OK &&
        sqlite3_bind_int64(look, 1, id) == SQLITE_OK &&
        sqlite3_bind_text(look, 2, when.data(), int(when.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
        sqlite3_bind_text(look, 3, sent.data(), int(sent.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
        sqlite3_step(look) == SQLITE_ROW)
        found = sqlite3_column_int64(look, 0) > 0;
    sqlite3_finalize(look);
    return found;
}

std::vector<Lesson> History::Recent(int count) const
{
    return Lessons("WHERE source != ? ORDER BY id DESC LIMIT ?", [&](Statement &select) {
        select.Bind(1, kSendingSource).Bind(2, std::int64_t(count));
    });
}

std::vector<Lesson> History::Sending(int count) const
{
    return Lessons("WHERE source = ? ORDER BY id DESC LIMIT ?", [&](Statement &select) {
        select.Bind(1, kSendingSource).Bind(2, std::int64_t(count));
    });
}

std::vector<Lesson> History::BestScores(std::string_view source, int count) const
{
    if (schema_ < 3)
        return {};
    return Lessons("WHERE source = ? AND score IS NOT NULL ORDER BY score DESC, id LIMIT ?",
                   [&](Statement &select) { select.Bind(1, source).Bind(2, std::int64_t(count)); });
}

std::vector<Lesson> History::LastScores(std::string_view source, int count) const
{
    if (schema_ < 3)
        return {};
    return Lessons("WHERE source = ? AND score IS NOT NULL ORDER BY id DESC LIMIT ?",
                   [&](Statement &select) { select.Bind(1, source).Bind(2, std::int64_t(count)); });
}

std::vector<Lesson> History::Lessons(const std::string &tail,
                                     const std::function<void(Statement &)> &bind) const
{
    if (schema_ == 0)
        return {};
    const auto fail = [this](const std::string &why) { FailToRead(why); };
    // An older schema lacks the later columns: read as it is, for a reader
    // migrates nothing.
    Statement select(db_,
                     std::string("SELECT id, taken_at, source, koch_level, sign_set, wpm, "
                                 "farnsworth, spacing, sent, copied, signs, errors, accuracy, ") +
                         (schema_ >= 2 ? "wpm_to, " : "NULL, ") +
                         (schema_ >= 3 ? "score, conditions, course_wpm" : "NULL, NULL, NULL") +
                         " FROM lessons " + tail,
                     fail);
    bind(select);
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
        if (!select.IsNull(14))
            lesson.score = int(select.Integer(14));
        if (!select.IsNull(15))
            lesson.conditions = select.Text(15);
        if (!select.IsNull(16))
            lesson.courseWpm = select.Real(16);
        lessons.push_back(std::move(lesson));
    }
    return lessons;
}

std::vector<SignCount> History::SignTotals(int lessons) const
{
    if (schema_ == 0)
        return {};
    Statement select(
        db_,
        "SELECT sign, SUM(sent), SUM(wrong) FROM lesson_signs WHERE lesson_id IN "
        "(SELECT id FROM lessons WHERE source != ? ORDER BY id DESC LIMIT ?) GROUP BY sign "
        "ORDER BY sign",
        [this](const std::string &why) { FailToRead(why); });
    select.Bind(1, kSendingSource).Bind(2, std::int64_t(lessons));
    std::vector<SignCount> totals;
    while (select.Step())
        totals.push_back(
            {select.Text(0), int(select.Integer(1)), int(select.Integer(2)), std::nullopt});
    return totals;
}

// Schema 2 and older kept no reaction times.
std::vector<SignReactions> History::ReactionTimes(int lessons) const
{
    if (schema_ < 3)
        return {};
    Statement select(db_,
                     "SELECT sign, reaction_ms FROM lesson_signs WHERE reaction_ms IS NOT NULL "
                     "AND lesson_id IN (SELECT id FROM lessons ORDER BY id DESC LIMIT ?) "
                     "ORDER BY sign, lesson_id",
                     [this](const std::string &why) { FailToRead(why); });
    select.Bind(1, std::int64_t(lessons));
    std::vector<SignReactions> reactions;
    while (select.Step()) {
        std::string sign = select.Text(0);
        if (reactions.empty() || reactions.back().sign != sign)
            reactions.push_back({std::move(sign), {}});
        reactions.back().mediansMs.push_back(select.Real(1));
    }
    return reactions;
}

// Schema 2 and older kept no drilled signs.
std::vector<DrilledSign> History::DrilledSigns() const
{
    if (schema_ < 3)
        return {};
    Statement select(db_, "SELECT sign, in_a_row FROM drilled_signs ORDER BY sign",
                     [this](const std::string &why) { FailToRead(why); });
    std::vector<DrilledSign> signs;
    while (select.Step())
        signs.push_back({select.Text(0), int(select.Integer(1))});
    return signs;
}

} // namespace tonvera
