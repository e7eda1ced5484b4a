#include "CDecimal.h"

#include <charconv>

namespace tonvera {

std::string CDecimal(double value, int decimals)
{
    char text[400]; // the longest double has 309 digits before the point
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, written.ptr);
}

} // namespace tonvera
