#pragma once

// Text in the encoding of the user's locale (LC_CTYPE): what the terminal
// shows and what gettext answers in. UTF-8 is written and read here; any
// other character set through the C library's converter.

#include <optional>
#include <string>
#include <string_view>

namespace tonvera {

// Characters as the terminal shows them; a character the locale cannot
// show appears as U+XXXX.
std::string ToTerminal(std::u32string_view text);
std::string Windows1251ToTerminal(std::string_view bytes);

// Windows-1251 text in the locale's character set; nothing when the locale
// has no character for one of it (Cyrillic under the C locale).
std::optional<std::string> Windows1251ToLocale(std::string_view bytes);

// Text in the locale's character set as UTF-8; nothing when it cannot be
// converted.
std::optional<std::string> LocaleToUtf8(std::string_view text);

} // namespace tonvera
