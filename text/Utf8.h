#pragma once

// UTF-8, one character at a time.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tonvera {

// The character whose sequence starts at text[at], at moved past it; nothing
// for a malformed sequence, with at moved one byte on. Overlong forms,
// surrogates and values above U+10FFFF are malformed.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t &at);

void AppendUtf8(std::string &out, char32_t c);

} // namespace tonvera
