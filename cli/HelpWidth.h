#pragma once

// Help laid out for the width it is read at.

#include <cstddef>
#include <string>
#include <string_view>

namespace tonvera::cli {

// The columns help is wrapped to: COLUMNS when it holds a width (as ls
// takes it), else the width of the terminal standard output is, else 80.
std::size_t HelpWidth();

// help wrapped at blanks to HelpWidth(), its examples continued with a
// backslash.
std::string WrappedHelp(std::string_view help);

} // namespace tonvera::cli
