#pragma once

// Values the user gave, shown in a message: quoted, and escaped so that a
// message stays one line and cannot steer the terminal.

#include <string>
#include <string_view>

namespace tonvera {

// 'value' quoted for a message, its bytes as given but for escapes: \n, \t,
// \r, \xHH for other control characters, \uHHHH for those of UTF-8 (C1),
// \' and \\. A message stays one line, and a value cannot steer the
// terminal.
std::string Quoted(std::string_view value);

// text with its control characters escaped as Quoted does; with quoting,
// also quotes and backslashes.
std::string Escaped(std::string_view text, bool quoting);

} // namespace tonvera
