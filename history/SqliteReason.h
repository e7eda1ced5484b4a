#pragma once

// SQLite's reasons for a failure are English; those a learner meets (a file
// that is no database, a read-only folder, a full disk...) are in the
// catalogue and shown in the user's language.

#include <string>

namespace tonvera {

// said in the user's language when the catalogue has it, else as it is.
std::string SqliteReason(const char *said);

} // namespace tonvera
