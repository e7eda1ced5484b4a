#pragma once

// An answer is judged by its code, not its letter: a Latin K typed for a
// Cyrillic К is right, as both are keyed -.-. The one rule every drill and
// check of a typed answer applies.

#include "SignTables.h"

#include <string>
#include <string_view>

namespace tonvera {

// Each sign as the Latin letter or digit of its code in table where there
// is one, else as its capital (Windows-1251): two texts with the same codes
// read the same.
std::string LatinByCode(std::string_view windows1251, SignTable table);

// typed (one Windows-1251 character, of either case) is keyed as sign in
// table; a character table does not key answers nothing.
bool SameCode(char typed, char sign, SignTable table);

} // namespace tonvera
