#pragma once

// Binary bytes (sound, a picture) are never written to a terminal, where
// they would only garble it.

#include <string>

namespace tonvera::cli {

// Throws UsageError when name is "-" and standard output is a terminal.
void RefuseTerminal(const std::string &name);

} // namespace tonvera::cli
