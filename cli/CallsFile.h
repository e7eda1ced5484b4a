#pragma once

// The calls of a drill's --calls-file, one a line, as the drills compare
// them (Latin capitals by each sign's code); lines with a sign that cannot
// be keyed are left out.

#include "Keying.h"

#include <string>
#include <vector>

namespace tonvera::cli {

// Throws std::runtime_error when the file holds no call, and the input
// file's errors.
std::vector<std::string> CallsOfFile(const std::string &name, SignTable table, const char *command);

} // namespace tonvera::cli
