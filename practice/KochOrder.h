#pragma once

// The Koch method's order of signs: a learner starts with the first two at
// full speed and adds the next one after copying 90 % right. The Latin order
// is the usual one without its punctuation (the Morse table has none); the
// Cyrillic order puts in each Latin letter's place the Cyrillic letter of
// the same code, and then the signs only Cyrillic has.

#include <string_view>

namespace tonvera {

// Windows-1251 signs in learning order.
std::string_view KochOrder(bool latin);

} // namespace tonvera
