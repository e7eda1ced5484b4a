#pragma once

#include <optional>

namespace tonvera {

// The window takes no options of its own, only a file to open, but answers
// --help (-h) and --version as every program does. They are read from the raw arguments
// before the application object exists, so they answer without a display.
// Returns the exit status when one of them was answered; nothing otherwise,
// and the window opens (Qt's own options, like -platform, pass through).
std::optional<int> AnswerProgramOptions(int argc, const char *const argv[]);

} // namespace tonvera
