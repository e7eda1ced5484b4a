#pragma once

// A drill's items keyed to the system's sound one at a time, each the
// moment it is asked for, with the keyer a lesson plays (the same
// samples). It tells when the item's first sample and the end of its last
// element are heard, by the latency the sound server reports: the
// learner's reaction time counts from the latter.

#include "AudioOutput.h"

#include "Keying.h"

#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tonvera {

class DrillSound {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // Opens the sound output. Throws AudioError.
    explicit DrillSound(const KeyingSettings &settings);

    // When an item is heard, as the sound server's latency tells.
    struct Heard {
        TimePoint first;   // its first sample
        TimePoint lastEnd; // the end of its last element
    };
    // Keys text (Windows-1251) with settings' sound at wpm (0: settings'
    // own speed), without a lead-in or a gap after it. Throws AudioError.
    Heard Send(std::string_view text, int wpm);

    // An item keyed with settings, and where its last tone ends.
    struct Keyed {
        std::vector<std::int16_t> samples;
        std::int64_t lastToneEnd = 0;
    };
    static Keyed Key(std::string_view text, const KeyingSettings &settings);
    // Plays samples made elsewhere (a mix). Throws AudioError.
    Heard Play(const Keyed &item);

    const KeyingSettings &Settings() const { return settings_; }

private:
    KeyingSettings settings_;
    AudioOutput output_;
};

} // namespace tonvera
