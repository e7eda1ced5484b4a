#pragma once

// The word lists the program carries (data/words, also installed for
// groups --words): common words, one a line, UTF-8.

#include <string_view>

namespace tonvera::cli {

std::string_view BuiltInEnglishWords();
std::string_view BuiltInRussianWords();

} // namespace tonvera::cli
