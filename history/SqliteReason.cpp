#include "SqliteReason.h"

#include "Translation.h"

#include <cerrno>
#include <cstring>
#include <sqlite3.h>

namespace tonvera {

// SQLite's own words (sqlite3_errstr) for the failures of opening, reading
// and writing a history, for the catalogue.
[[maybe_unused]] constexpr const char *kReasons[] = {
    N_("unable to open database file"),
    N_("file is not a database"),
    N_("attempt to write a readonly database"),
    N_("access permission denied"),
    N_("database is locked"),
    N_("disk I/O error"),
    N_("database or disk is full"),
    N_("database disk image is malformed"),
    N_("out of memory"),
};

std::string SqliteReason(const char *said)
{
    return *said ? _(said) : said; // gettext's answer to "" is the catalogue's header
}

std::string SqliteReason(sqlite3 *db)
{
    const int lastError = errno; // a failed write leaves its reason only here
    const int code = sqlite3_extended_errcode(db);
    if ((code & 0xff) == SQLITE_IOERR || (code & 0xff) == SQLITE_CANTOPEN) {
        const int error = sqlite3_system_errno(db)     ? sqlite3_system_errno(db)
                          : code == SQLITE_IOERR_WRITE ? lastError
                                                       : 0;
        if (error == EFBIG)
            return std::strerror(error);
        if (error == ENOSPC || error == EDQUOT)
            return _("database or disk is full");
    }
    return SqliteReason(sqlite3_errmsg(db));
}

} // namespace tonvera
