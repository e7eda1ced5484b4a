// SQLite, opened when the history is first used: the commands that keep no
// history (render, groups, decode...) start without it.

#include "LazyLibrary.h"

#include <cstdarg>
#include <sqlite3.h>

namespace {
constexpr const char *kSqlite = "libsqlite3.so.0";
} // namespace

#define LAZY_SQLITE(result, name, parameters, arguments)                                           \
    TONVERA_LAZY_FUNCTION(kSqlite, result, name, parameters, arguments)

LAZY_SQLITE(int, sqlite3_bind_double, (sqlite3_stmt * s, int i, double v), (s, i, v))
LAZY_SQLITE(int, sqlite3_bind_int64, (sqlite3_stmt * s, int i, sqlite3_int64 v), (s, i, v))
LAZY_SQLITE(int, sqlite3_bind_null, (sqlite3_stmt * s, int i), (s, i))
LAZY_SQLITE(int, sqlite3_bind_text,
            (sqlite3_stmt * s, int i, const char *text, int bytes, void (*release)(void *)),
            (s, i, text, bytes, release))
LAZY_SQLITE(int, sqlite3_bind_value, (sqlite3_stmt * s, int i, const sqlite3_value *v), (s, i, v))
LAZY_SQLITE(int, sqlite3_busy_timeout, (sqlite3 * db, int ms), (db, ms))
LAZY_SQLITE(int, sqlite3_clear_bindings, (sqlite3_stmt * s), (s))
LAZY_SQLITE(int, sqlite3_close, (sqlite3 * db), (db))
LAZY_SQLITE(int, sqlite3_column_bytes, (sqlite3_stmt * s, int column), (s, column))
LAZY_SQLITE(double, sqlite3_column_double, (sqlite3_stmt * s, int column), (s, column))
LAZY_SQLITE(sqlite3_int64, sqlite3_column_int64, (sqlite3_stmt * s, int column), (s, column))
LAZY_SQLITE(const unsigned char *, sqlite3_column_text, (sqlite3_stmt * s, int column), (s, column))
LAZY_SQLITE(int, sqlite3_column_type, (sqlite3_stmt * s, int column), (s, column))
LAZY_SQLITE(sqlite3_value *, sqlite3_column_value, (sqlite3_stmt * s, int column), (s, column))
LAZY_SQLITE(int, sqlite3_db_readonly, (sqlite3 * db, const char *name), (db, name))
LAZY_SQLITE(int, sqlite3_errcode, (sqlite3 * db), (db))
LAZY_SQLITE(const char *, sqlite3_errmsg, (sqlite3 * db), (db))
LAZY_SQLITE(const char *, sqlite3_errstr, (int code), (code))
LAZY_SQLITE(int, sqlite3_exec,
            (sqlite3 * db, const char *sql, int (*callback)(void *, int, char **, char **),
             void *context, char **error),
            (db, sql, callback, context, error))
LAZY_SQLITE(int, sqlite3_extended_errcode, (sqlite3 * db), (db))
LAZY_SQLITE(int, sqlite3_finalize, (sqlite3_stmt * s), (s))
LAZY_SQLITE(sqlite3_int64, sqlite3_last_insert_rowid, (sqlite3 * db), (db))
LAZY_SQLITE(int, sqlite3_open, (const char *file, sqlite3 **db), (file, db))
LAZY_SQLITE(int, sqlite3_open_v2, (const char *file, sqlite3 **db, int flags, const char *vfs),
            (file, db, flags, vfs))
LAZY_SQLITE(int, sqlite3_prepare_v2,
            (sqlite3 * db, const char *sql, int bytes, sqlite3_stmt **s, const char **tail),
            (db, sql, bytes, s, tail))
LAZY_SQLITE(int, sqlite3_reset, (sqlite3_stmt * s), (s))
LAZY_SQLITE(int, sqlite3_sleep, (int ms), (ms))
LAZY_SQLITE(int, sqlite3_step, (sqlite3_stmt * s), (s))
LAZY_SQLITE(int, sqlite3_system_errno, (sqlite3 * db), (db))

// The options set here all take a flag and where to report it
// (SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE and its kind); a list of arguments cannot
// be handed on as it came.
extern "C" int sqlite3_db_config(sqlite3 *db, int option, ...)
{
    using Configure = int (*)(sqlite3 *, int, ...);
    static const auto function = reinterpret_cast<Configure>(tonvera::LazyFunction(
        kSqlite, "sqlite3_db_config", reinterpret_cast<void *>(&sqlite3_db_config)));
    std::va_list arguments;
    va_start(arguments, option);
    const int flag = va_arg(arguments, int);
    int *reported = va_arg(arguments, int *);
    va_end(arguments);
    return function(db, option, flag, reported);
}
