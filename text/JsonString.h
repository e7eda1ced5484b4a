#pragma once

// Strings in the JSON the commands print.

#include <string>
#include <string_view>

namespace tonvera {

// utf8 as a quoted JSON string: quotes and backslashes escaped, control
// characters as \u00XX, and a byte that is not UTF-8 as U+FFFD, so every
// output is valid JSON.
std::string JsonString(std::string_view utf8);

} // namespace tonvera
