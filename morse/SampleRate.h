#pragma once

#include <cstdint>
#include <string_view>

namespace tonvera {

// Reads a sample-rate text as a 32-bit integer: optional blanks around an
// optional sign and decimal digits. Throws ConversionError for anything else.
std::int32_t ParseSampleRate(std::string_view text);

// Only these rates are written: 11025, 22050 and 44100.
bool IsAllowedSampleRate(std::int32_t rate);

} // namespace tonvera
