#pragma once

// What the decoder reads from Tonvera's own sound of a text.

#include "MorseDecoder.h"
#include "RenderedSound.h"

#include <optional>
#include <span>
#include <string>

namespace tonvera::decode {

struct Decoded {
    std::string text; // Windows-1251
    std::optional<double> tone;
    TimingSummary timing;
};

// Reads samples at rate, pushed in blocks of the given size.
Decoded DecodeSamples(std::span<const std::int16_t> samples, double rate,
                      const DecoderSettings &settings = {}, std::size_t block = 4096);

Decoded DecodeRendered(std::string_view text, const KeyingSettings &keying,
                       const BandConditions &conditions, const DecoderSettings &settings = {});

} // namespace tonvera::decode
