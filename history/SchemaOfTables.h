#pragma once

// The schema version a history's tables show, for a file that lost its
// user_version (sqlite3's .dump leaves it out): the last of the schema's
// steps whose every table, column and index the file has. Found by applying
// the steps to a database in memory, so a step added later is known without
// a word here.

#include <cstdint>
#include <functional>
#include <string>

struct sqlite3;

namespace tonvera {

// onError is called with SQLite's reason when the file's schema cannot be
// read, and must not return.
std::int64_t SchemaVersionOfTables(sqlite3 *db,
                                   const std::function<void(const std::string &)> &onError);

} // namespace tonvera
