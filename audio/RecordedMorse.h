#pragma once

// Morse keyed into the sound server's recording source, read into the
// decoder as it comes: a receiver decoded live, or a learner's own sending.

#include "MorseDecoder.h"

#include <functional>
#include <optional>

namespace tonvera {

inline constexpr int kRecordingRate = 22050;

struct RecordingEnd {
    // Seconds without a tone, once a sign was read; none: no limit.
    std::optional<double> silence;
    // Asked before each block of a tenth of a second: true ends the
    // recording (Ctrl-C, the end of a terminal's input, a window's button).
    std::function<bool()> stopped;
};

// Records into decoder until end says. Throws AudioError.
void RecordInto(decode::MorseDecoder &decoder, const RecordingEnd &end);

} // namespace tonvera
