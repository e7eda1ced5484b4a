#pragma once

// Numbers for programs to read (JSON, a script's advice): printf's fixed
// form in the C locale, "73.3", whatever LC_NUMERIC a program has chosen (a
// Qt window sets the user's, where printf would write "73,3").

#include <string>

namespace tonvera {

// value rounded to decimals (0 to 40) digits after the point, as printf's
// "%.*f" rounds it.
std::string CDecimal(double value, int decimals);

} // namespace tonvera
