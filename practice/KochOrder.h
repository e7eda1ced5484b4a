#pragma once

// The Koch method's order of signs: a learner starts with the first two at
// full speed and adds the next one after copying 90 % right. The Latin order
// is the usual one without its punctuation (the Morse table has none); the
// Cyrillic order puts in each Latin letter's place the Cyrillic letter of
// the same code, and then the signs only Cyrillic has.

#include "SignTables.h"

#include <optional>
#include <string_view>

namespace tonvera {

// Windows-1251 signs in learning order.
std::string_view KochOrder(bool latin);

// The same with the punctuation learners meet in the usual Koch course
// (. = , / ?) in its places: K M U R E S N A P T L W I . J Z = F O Y , V G 5
// / Q 9 2 H 3 8 B ? 4 7 C 1 D 6 0 X; the Cyrillic order has them in the same
// places.
std::string_view KochOrderWithPunctuation(bool latin);

enum class Script { Cyrillic, Latin };

// The order a course follows with a sign table: with the window's signs the
// letters and digits alone; with punctuation keyed (any other table) the
// order with punctuation: 36 or 41 signs in Latin, 41 or 46 in Cyrillic.
std::string_view KochOrderFor(SignTable table, Script script);

// The Koch level N whose first N signs are exactly the distinct signs of
// text (compared by code, so Latin and Cyrillic letters both count), or
// nothing when they are no such set. With the window's signs the order is
// KochOrder; with punctuation (any other table) KochOrderWithPunctuation,
// its full stop and comma keyed as the table keys them.
std::optional<int> KochLevelOf(std::string_view text, SignTable table = SignTable::Window);

// A Koch lesson has at least two signs.
inline constexpr int kFirstKochLevel = 2;

} // namespace tonvera
