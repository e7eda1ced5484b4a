#pragma once

// Help laid out for a narrow terminal: lines longer than the width broken at
// blanks, never inside a word, each option's description kept under its own
// column.

#include <cstddef>
#include <string>
#include <string_view>

namespace tonvera {

// text (UTF-8, lines ending in '\n') with every line at most width
// characters where its words allow: a word longer than that stands alone on
// its line. A paragraph at the left margin, and an option's entry ("  -w,
// --wpm N   description" and the lines indented under its description), is
// filled again as a whole; a line over lines indented under it (a usage
// line over its other forms) is continued at their indent; any other line
// is broken on its own, its continuations under its first word; an
// indented line that starts with command and a blank (an example to type)
// is continued four blanks in, each of its broken lines ending in " \\".
// A paragraph, entry or line that fits is kept as it is.
std::string WrappedText(std::string_view text, std::size_t width, std::string_view command = {});

} // namespace tonvera
