#pragma once

// The words a words drill may send from a list: two signs or more (a
// one-sign "word" is a sign, for drill signs), and, when signs are given,
// made of those alone, compared by code.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

inline constexpr std::size_t kShortestDrillWord = 2;

// words and signs in Windows-1251; byCode gives each sign as compared.
std::vector<std::string> DrillWords(std::vector<std::string> words,
                                    const std::optional<std::string> &signs,
                                    const std::function<std::string(std::string_view)> &byCode);

} // namespace tonvera
