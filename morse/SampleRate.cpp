/*
 * Turns sample-rate text into a number and separately tells whether a rate is allowed, so a parsed
 * value still needs the second check.
 */
#include "SampleRate.h"

#include "Errors.h"

#include <charconv>
#include <string>

namespace tonvera {

std::int32_t ParseSampleRate(std::string_view text)
{
    std::string_view digits = text;
    while (!digits.empty() && digits.front() == ' ')
        digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ')
        digits.remove_suffix(1);
    // from_chars takes '-' but not '+'.
    if (digits.size() > 1 && digits[0] == '+' && digits[1] >= '0' && digits[1] <= '9')
        digits.remove_prefix(1);

    std::int32_t value = 0;
    const char *end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // Requiring stop to reach the end refuses "44100Hz", and a number beyond 32 bits, such as
    // 3000000000, comes back as an error. A lone "+" keeps its sign and fails here too.
    if (digits.empty() || error != std::errc() || stop != end)
        throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

bool IsAllowedSampleRate(std::int32_t rate)
{
    return rate == 11025 || rate == 22050 || rate == 44100;
}

} // namespace tonvera
