#pragma once

// A drill's items keyed to the system's sound one at a time, each the
// moment it is asked for, with the keyer play uses (the same samples). It
// tells when the end of an item's last element is heard, by the latency
// the sound server reports, for the learner's reaction time.

#include "AudioOutput.h"

#include "Keying.h"

#include <chrono>
#include <string_view>

namespace tonvera::cli {

class DrillSound {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // Opens the sound output. Throws AudioError.
    explicit DrillSound(const KeyingSettings &settings);

    // Keys text (Windows-1251) with settings' sound at wpm (0: settings'
    // own speed), without a
    // lead-in or a gap after it; returns when its last element ends as
    // heard. Throws AudioError.
    TimePoint Send(std::string_view text, int wpm);

private:
    KeyingSettings settings_;
    AudioOutput output_;
};

} // namespace tonvera::cli
