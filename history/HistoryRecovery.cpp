/*
 * Rebuilds a damaged history from the rows that can still be read. The old file is opened
 * read-only and checked; if it is damaged, a new database is made beside it in one transaction,
 * filled table by table by a copier that steps over unreadable stretches, and rid of rows whose
 * parent was lost. Only after the commit does the damaged file get a second name, lose its side
 * files and give up its own name to the new one. Until that rename, an exception removes the new
 * file through its owner's destructor.
 */
#include "HistoryRecovery.h"

#include "FileSync.h"
#include "History.h"
#include "HistoryFiles.h"
#include "Migrations.h"
#include "SqliteReason.h"
#include "Translation.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace tonvera {

namespace {

using Database = std::unique_ptr<sqlite3, int (*)(sqlite3 *)>;
using Prepared = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)>;

// Gives an empty pointer when SQLite refuses the SQL, as for a table the damaged file cannot show;
// callers must test it before stepping.
Prepared Prepare(sqlite3 *db, const std::string &sql)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    return {statement, sqlite3_finalize};
}

// Names cannot be bound as parameters, so they are quoted into the SQL with inner quotes doubled:
// a"b becomes "a""b".
std::string Identifier(const std::string &name)
{
    std::string quoted = "\"";
    for (const char c : name)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// The first column of each row, for a query with at most one parameter; an empty bound binds
// nothing. Failure is not reported: an error gives the rows read before it, or none.
std::vector<std::string> Texts(sqlite3 *db, const std::string &sql, const std::string &bound = {})
{
    std::vector<std::string> texts;
    const Prepared select = Prepare(db, sql);
    if (!select)
        return texts;
    if (!bound.empty())
        sqlite3_bind_text(select.get(), 1, bound.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(select.get()) == SQLITE_ROW)
        texts.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(select.get(), 0)));
    return texts;
}

// The damaged file as it stands, with its log if one waits; nothing is
// written to it or made beside it.
Database OpenDamaged(const std::filesystem::path &history)
{
    sqlite3 *db = nullptr;
    const int opened = LogWaiting(history)
                           ? sqlite3_open_v2(history.c_str(), &db, SQLITE_OPEN_READONLY, nullptr)
                           : sqlite3_open_v2(ImmutableUri(history).c_str(), &db,
                                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // SQLite can hand back a handle even when opening fails, so it is owned before the result is
    // tested and gets closed either way.
    Database damaged(db, sqlite3_close);
    if (opened == SQLITE_OK)
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    else
        throw HistoryError(
            Substituted(_("cannot read the history {1}: {2}"),
                        {history.string(), db ? SqliteReason(db) : SqliteReason("out of memory")}));
    return damaged;
}

bool Intact(sqlite3 *db)
{
    // The check stops at its first finding. A file too damaged for the check to run gives no row
    // at all, and that counts as damaged too.
    const std::vector<std::string> found = Texts(db, "PRAGMA integrity_check(1)");
    return found.size() == 1 && found[0] == "ok";
}

// Every row of one table the damaged file can still give, in the order of
// its rowids, into the same table of the new file.
class TableCopy {
public:
    TableCopy(sqlite3 *from, sqlite3 *to, const std::string &table,
              const std::vector<std::string> &columns)
        : columns_(int(columns.size()))
    {
        std::string list, values;
        for (const std::string &column : columns) {
            list += (list.empty() ? "" : ", ") + Identifier(column);
            values += values.empty() ? "?" : ", ?";
        }
        // Reading can start again at any rowid, which lets Run go on past damage. The rowid comes
        // first in the result, ahead of the columns to copy, and only marks the place: it is not
        // in the insert's list.
        read_ = Prepare(from, "SELECT rowid, " + list + " FROM " + Identifier(table) +
                                  " WHERE rowid >= ? ORDER BY rowid");
        seek_ = Prepare(from, "SELECT rowid FROM " + Identifier(table) +
                                  " WHERE rowid >= ? ORDER BY rowid LIMIT 1");
        // A damaged file may give rows that break a uniqueness rule; they are skipped instead of
        // ending the whole copy.
        insert_ = Prepare(to, "INSERT OR IGNORE INTO " + Identifier(table) + " (" + list +
                                  ") VALUES (" + values + ")");
    }

    // False when the new file could not take a row (a full disk...).
    bool Run()
    {
        // Only the insert belongs to the new file, so only its absence is a failure; an unreadable
        // old table just contributes no rows.
        if (!read_ || !seek_ || !insert_)
            return bool(insert_);      // a table of the damaged file that cannot be read at all
        std::int64_t next = LLONG_MIN; // the least rowid not yet read
        for (;;) {
            sqlite3_reset(read_.get());
            sqlite3_bind_int64(read_.get(), 1, next);
            int read = SQLITE_OK;
            while ((read = sqlite3_step(read_.get())) == SQLITE_ROW) {
                if (!Insert())
                    return false;
                const std::int64_t rowid = sqlite3_column_int64(read_.get(), 0);
                // No rowid can follow the largest one, and adding 1 to it would overflow.
                if (rowid == LLONG_MAX)
                    return true;
                // Moved on after each stored row, so that a restart after an error neither repeats
                // a row nor loses its place.
                next = rowid + 1;
            }
            if (read == SQLITE_DONE)
                return true;
            // If the read breaks after row 41, next is 42 and the search starts from there. Its
            // answer is larger than 42, so each round moves forward and the loop ends.
            const std::optional<std::int64_t> past = PastDamage(next);
            if (!past)
                return true;
            next = *past;
        }
    }

private:
    bool Insert()
    {
        // Parameters count from 1, whereas result columns count from 0 with the rowid in place 0,
        // so both indexes are column + 1.
        for (int column = 0; column < columns_; ++column)
            sqlite3_bind_value(insert_.get(), column + 1,
                               sqlite3_column_value(read_.get(), column + 1));
        // A row skipped by OR IGNORE ends in SQLITE_DONE as well, so false means a real error of
        // the new file.
        const int inserted = sqlite3_step(insert_.get());
        sqlite3_reset(insert_.get());
        return inserted == SQLITE_DONE;
    }

    // Whether the first row from rowid on is found without meeting a
    // damaged page.
    bool Seekable(std::int64_t rowid)
    {
        sqlite3_reset(seek_.get());
        sqlite3_bind_int64(seek_.get(), 1, rowid);
        const int found = sqlite3_step(seek_.get());
        // Finding no row is a success too: the end of the table was reached without an error, and
        // the next read will finish there.
        return found == SQLITE_ROW || found == SQLITE_DONE;
    }

    // The least rowid past bad from which a seek reads again: found by
    // doubling the stride past bad, then halving back. The rows a damaged
    // page held lie between; nothing when every seek past bad fails.
    std::optional<std::int64_t> PastDamage(std::int64_t bad)
    {
        // With 42 to 49 unreadable, the seeks try 43, 45, 49 and 57. The last works, and halving
        // between 49 and 57 tries 53, 51 and 50, each of which works, so 50 is returned.
        std::uint64_t stride = 1;
        std::int64_t good = bad;
        for (;;) {
            good = std::uint64_t(LLONG_MAX - bad) <= stride
                       ? LLONG_MAX
                       : std::int64_t(std::uint64_t(bad) + stride);
            if (Seekable(good))
                break;
            if (good == LLONG_MAX)
                return std::nullopt;
            bad = good;
            stride *= 2;
        }
        // A seek from good has worked, while bad is the start or a rowid whose seek failed; the
        // loop ends when they are neighbours.
        while (std::uint64_t(good) - std::uint64_t(bad) > 1) {
            // The distance between two signed rowids can be more than a signed number holds, so it
            // is taken unsigned.
            const auto middle =
                std::int64_t(std::uint64_t(bad) + (std::uint64_t(good) - std::uint64_t(bad)) / 2);
            (Seekable(middle) ? good : bad) = middle;
        }
        return good;
    }

    int columns_;
    Prepared read_{nullptr, sqlite3_finalize};
    Prepared seek_{nullptr, sqlite3_finalize};
    Prepared insert_{nullptr, sqlite3_finalize};
};

// The new history, beside the old one until it takes its place.
class Rebuilt {
public:
    Rebuilt(const std::filesystem::path &history,
            const std::function<void(const char *)> &temporary)
        : history_(history), temporary_(temporary)
    {
        // Made in the history's own folder because rename cannot move a file between file systems.
        // mkstemp replaces the X's in place, after which pattern holds the real name.
        std::string pattern = history.string() + ".recovering-XXXXXX";
        const int fd = ::mkstemp(pattern.data()); // 0600, as a new history is
        if (fd < 0)
            Fail(errno == ENOSPC ? _("database or disk is full") : std::strerror(errno));
        ::close(fd);
        path_ = pattern;
        // The caller learns the name as soon as the file is there, and gets a null pointer once it
        // is removed or has become the history. The pointer leads into path_, which must not be
        // changed in between.
        if (temporary_)
            temporary_(path_.c_str());
        try {
            sqlite3 *db = nullptr;
            const int opened = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
            db_.reset(db);
            if (opened != SQLITE_OK)
                Fail(db ? SqliteReason(db) : SqliteReason("out of memory"));
            // The whole file is thrown away on failure: no journal beside it
            // to remove as well.
            Execute("PRAGMA journal_mode=MEMORY");
        } catch (...) {
            // No destructor runs for an object whose constructor throws, so the file has to be
            // removed here.
            Discard();
            throw;
        }
    }

    ~Rebuilt() { Discard(); }

    // A copy would own the same file and remove it a second time; deleting the copy also rules out
    // moving, which keeps path_ where the caller's pointer expects it.
    Rebuilt(const Rebuilt &) = delete;
    Rebuilt &operator=(const Rebuilt &) = delete;

    sqlite3 *Db() const { return db_.get(); }

    void Execute(const std::string &sql)
    {
        if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail(SqliteReason(db_.get()));
    }

    [[noreturn]] void Fail(const std::string &why) const
    {
        throw HistoryError(Substituted(_("cannot recover the history {1}: {2} (it is left as it "
                                         "was)"),
                                       {history_.string(), why}));
    }

    // Closes the new file (its last commit is on the disk) and gives it the
    // history's name.
    void ReplaceHistory()
    {
        // sqlite3_close refuses a connection that still has statements, so every Prepared made on
        // it must be gone before this call.
        if (sqlite3_close(db_.release()) != SQLITE_OK)
            Fail(SqliteReason("disk I/O error"));
        // rename swaps the name in one step: whoever opens the history finds either the old file
        // or the new one, never a gap.
        if (::rename(path_.c_str(), history_.c_str()) != 0)
            Fail(std::strerror(errno));
        // The empty path tells Discard that there is nothing left to remove.
        path_.clear();
        if (temporary_)
            temporary_(nullptr);
    }

private:
    void Discard()
    {
        // Closing comes first and rolls back a transaction still open. Calling this twice does no
        // harm, since the second call finds path_ empty.
        db_.reset();
        if (!path_.empty()) {
            ::unlink(path_.c_str());
            path_.clear();
            if (temporary_)
                temporary_(nullptr);
        }
    }

    std::filesystem::path history_;
    // Held by reference, so the caller's function must outlive this object; it may be empty and is
    // tested before each call.
    const std::function<void(const char *)> &temporary_;
    std::filesystem::path path_;
    Database db_{nullptr, sqlite3_close};
};

// The schema's every table, each with the columns the damaged file has too.
void CopyReadableRows(sqlite3 *damaged, Rebuilt &rebuilt)
{
    // The list comes from the new file's schema, so a table only the damaged file has is not
    // copied. The escape makes the underscore literal, which leaves out SQLite's own tables.
    for (const std::string &table :
         Texts(rebuilt.Db(), "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT "
                             "LIKE 'sqlite\\_%' ESCAPE '\\'")) {
        const std::vector<std::string> had =
            Texts(damaged, "SELECT name FROM pragma_table_info(?)", table);
        // Columns that an older file lacks are left out of the insert and take the new schema's
        // default.
        std::vector<std::string> columns;
        for (const std::string &column :
             Texts(rebuilt.Db(), "SELECT name FROM pragma_table_info(?)", table))
            if (std::find(had.begin(), had.end(), column) != had.end())
                columns.push_back(column);
        if (!columns.empty() && !TableCopy(damaged, rebuilt.Db(), table, columns).Run())
            rebuilt.Fail(SqliteReason(rebuilt.Db()));
    }
    // A sign whose lesson was on a damaged page has nothing to belong to.
    std::vector<std::pair<std::string, std::int64_t>> orphans;
    // The offending rows are collected first and deleted afterwards, so that no table changes
    // while the check is still walking it. A row listed twice is harmless: the second DELETE finds
    // nothing.
    const Prepared check = Prepare(rebuilt.Db(), "PRAGMA foreign_key_check");
    while (check && sqlite3_step(check.get()) == SQLITE_ROW)
        orphans.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(check.get(), 0)),
                             sqlite3_column_int64(check.get(), 1));
    for (const auto &[table, rowid] : orphans)
        rebuilt.Execute("DELETE FROM " + Identifier(table) +
                        " WHERE rowid = " + std::to_string(rowid));
}

std::int64_t LessonsIn(sqlite3 *db)
{
    // A count that cannot be taken gives 0, which RecoverHistory treats like a history without
    // readable lessons.
    const Prepared count = Prepare(db, "SELECT COUNT(*) FROM lessons");
    return count && sqlite3_step(count.get()) == SQLITE_ROW ? sqlite3_column_int64(count.get(), 0)
                                                            : 0;
}

// A name beside the history no file has, linked to the damaged file, so
// that the history's name never stands empty.
std::filesystem::path KeepDamaged(const std::filesystem::path &history, const Rebuilt &rebuilt)
{
    // Tries ".damaged", then ".damaged.2", ".damaged.3" and so on. link refuses a name that
    // exists, so a file kept by an earlier recovery is not overwritten.
    for (int copy = 1;; ++copy) {
        std::string kept = history.string() + ".damaged";
        if (copy > 1)
            kept.append(".").append(std::to_string(copy));
        if (::link(history.c_str(), kept.c_str()) == 0) {
            const std::filesystem::path log = SideFile(history, "-wal");
            std::error_code unknown;
            // The log may hold pages the damaged file lacks, so it is kept under the matching
            // name, where SQLite would look for it. A log that vanished meanwhile (ENOENT) is no
            // error; any other failure takes back the first link.
            if (std::filesystem::file_size(log, unknown) > 0 && !unknown &&
                ::link(log.c_str(), (kept + "-wal").c_str()) != 0 && errno != ENOENT) {
                // Saved because unlink may overwrite errno.
                const int error = errno;
                ::unlink(kept.c_str());
                rebuilt.Fail(std::strerror(error));
            }
            return kept;
        }
        if (errno != EEXIST)
            rebuilt.Fail(std::strerror(errno));
    }
}

void SyncFolder(const std::filesystem::path &history)
{
    // The renamed entry is part of the folder, not of the file, so it is the folder that is handed
    // to Synced. One that cannot be opened is passed over, as the history is already replaced by
    // then.
    const std::filesystem::path folder = history.has_parent_path() ? history.parent_path() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        Synced(fd);
        Closed(fd);
    }
}

} // namespace

std::optional<RecoveredHistory>
RecoverHistory(const std::filesystem::path &history,
               const std::function<void(const char *temporary)> &temporary)
{
    if (::access(history.c_str(), F_OK) != 0)
        throw HistoryError(Substituted(_("cannot recover the history {1}: {2}"),
                                       {history.string(), std::strerror(errno)}));
    // Declared outside the block so that it outlives the damaged connection, which must be closed
    // before the files under it are linked and unlinked.
    std::optional<Rebuilt> rebuilt;
    RecoveredHistory recovered;
    {
        const Database damaged = OpenDamaged(history);
        // An intact history returns here, before any new file is made.
        if (Intact(damaged.get()))
            return std::nullopt;
        rebuilt.emplace(history, temporary);
        // Schema, version and rows go into one transaction, which is also where the lessons are
        // counted; leaving by an exception discards them together.
        rebuilt->Execute("BEGIN");
        for (const char *step : HistoryMigrations())
            rebuilt->Execute(step);
        // The version is the number of steps just applied, so three steps would store 3 and mark
        // the schema as up to date.
        rebuilt->Execute("PRAGMA user_version=" + std::to_string(HistoryMigrations().size()));
        CopyReadableRows(damaged.get(), *rebuilt);
        recovered.lessons = LessonsIn(rebuilt->Db());
        // Without this an unreadable history would be replaced by an empty one. A damaged file
        // that held no lessons ends here as well.
        if (recovered.lessons == 0)
            throw HistoryError(Substituted(
                _("cannot recover the history {1}: none of its lessons can be read (it is left "
                  "as it was)"),
                {history.string()}));
        rebuilt->Execute("COMMIT");
    }
    // Must come before the unlinks below: once the -wal is gone, its pages could no longer be kept
    // with the damaged file.
    recovered.kept = KeepDamaged(history, *rebuilt);
    // The log and its index belong to the damaged file, kept with it.
    ::unlink(SideFile(history, "-wal").c_str());
    ::unlink(SideFile(history, "-shm").c_str());
    // Only now, with the old side files gone: a -wal left under this name would be taken for the
    // new file's log.
    rebuilt->ReplaceHistory();
    SyncFolder(history);
    return recovered;
}

} // namespace tonvera
