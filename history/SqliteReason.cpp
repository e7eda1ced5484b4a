#include "SqliteReason.h"

#include "Translation.h"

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

} // namespace tonvera
