#pragma once

// Morse keyed into the sound server's recording source, read as it comes:
// decode --input and send record through here.

#include "MorseDecoder.h"

#include <optional>

namespace tonvera::cli {

inline constexpr int kRecordingRate = 22050;

struct RecordingEnd {
    // Seconds without a tone, once a sign was read; none: no limit.
    std::optional<double> silence;
    // Ctrl-D on a terminal (end of its input) ends it too.
    bool endOfInput = false;
};

// Records into decoder until Ctrl-C (or a SIGTERM), which ends the
// recording rather than the command, or until end says. Throws AudioError.
void RecordInto(decode::MorseDecoder &decoder, const RecordingEnd &end);

} // namespace tonvera::cli
