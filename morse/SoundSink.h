#pragma once

// Where a lesson's sound ends up: a WAV stream, a compressed file, the
// system's sound. It takes the keyer's segments as they are, or samples
// made one by one (the band's mix over the keyed signal), in order.

#include "MorseKeyer.h"

#include <cstdint>
#include <span>

namespace tonvera {

class SoundSink : public SegmentSink {
public:
    virtual void Samples(std::span<const std::int16_t> samples) = 0;

protected:
    ~SoundSink() = default;
};

} // namespace tonvera
