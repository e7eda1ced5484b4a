#pragma once

// SQLite's reasons for a failure are English; those a learner meets (a file
// that is no database, a read-only folder, a full disk...) are in the
// catalogue and shown in the user's language.

#include <string>

struct sqlite3;

namespace tonvera {

// said in the user's language when the catalogue has it, else as it is.
std::string SqliteReason(const char *said);

// The reason for db's last failure. SQLite calls a full disk or a file-size
// limit met while writing "disk I/O error"; these are said as what they are.
std::string SqliteReason(sqlite3 *db);

} // namespace tonvera
