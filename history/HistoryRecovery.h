#pragma once

// A damaged history rebuilt from every row SQLite can still read: a new
// file of the whole schema gets each readable row of each table the two
// share, a damaged page stepped over by seeking past it, and takes the
// history's place only once it is complete and on the disk. The damaged
// file is kept beside it as it was, with its -wal. Works with the
// libsqlite3 the system has, whatever its sqlite3 shell lacks (Debian 12's
// .recover fails, and its .dump of a damaged file ends with ROLLBACK).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace tonvera {

struct RecoveredHistory {
    std::filesystem::path kept; // the damaged file, as it was
    std::int64_t lessons = 0;   // in the rebuilt history
};

// Nothing when the history is not damaged, which is then left alone.
// Throws HistoryError, the history then left as it was: no history, none of
// its lessons readable, or the new file could not be written.
// temporary, when given, is told the new file's name once it is made, and
// nullptr once it is gone or in the history's place, so that a front end
// can remove it should a signal end the process meanwhile.
std::optional<RecoveredHistory>
RecoverHistory(const std::filesystem::path &history,
               const std::function<void(const char *temporary)> &temporary = {});

} // namespace tonvera
