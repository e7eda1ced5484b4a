#include "DecodedSound.h"

#include <algorithm>

namespace tonvera::decode {

Decoded DecodeSamples(std::span<const std::int16_t> samples, double rate,
                      const DecoderSettings &settings, std::size_t block)
{
    Decoded decoded;
    MorseDecoder decoder(rate, settings, [&](std::string_view text) { decoded.text += text; });
    for (std::size_t at = 0; at < samples.size(); at += block)
        decoder.Push(samples.subspan(at, std::min(block, samples.size() - at)));
    decoder.Finish();
    decoded.tone = decoder.Tone();
    decoded.timing = decoder.Timing().Summary();
    return decoded;
}

Decoded DecodeRendered(std::string_view text, const KeyingSettings &keying,
                       const BandConditions &conditions, const DecoderSettings &settings)
{
    return DecodeSamples(RenderedSound(text, keying, conditions), keying.sampleRate, settings);
}

} // namespace tonvera::decode
