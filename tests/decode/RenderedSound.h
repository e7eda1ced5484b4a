#pragma once

// Tonvera's own sound of a text, rendered in memory with band conditions
// over it: what the decoder's tests and benchmark read. The one place that
// drives the keyer and the band mix for them.

#include "BandConditions.h"
#include "Keying.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tonvera::decode {

std::vector<std::int16_t> RenderedSound(std::string_view text, const KeyingSettings &settings,
                                        const BandConditions &conditions);

} // namespace tonvera::decode
