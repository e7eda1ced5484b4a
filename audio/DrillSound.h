#pragma once

// A drill's items keyed to the system's sound one at a time, each the
// moment it is asked for, with the keyer a lesson plays (the same
// samples). It tells when the item's first sample and the end of its last
// element are heard, by the latency the sound server reports: the
// learner's reaction time counts from the latter.

#include "AudioOutput.h"

#include "DrillAnswers.h"
#include "Keying.h"

#include <chrono>
#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

class DrillSound {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // Opens the sound output. A stop requested of stop ends the item being
    // played within a block of samples with PlayStopped (a window's Esc).
    // Throws AudioError.
    explicit DrillSound(const KeyingSettings &settings, std::stop_token stop = {});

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
    std::stop_token stop_;
};

// A drill's items keyed to the system's sound.
class SystemDrillSound : public DrillSounder {
public:
    explicit SystemDrillSound(const KeyingSettings &settings, std::stop_token stop = {})
        : sound_(settings, std::move(stop))
    {
    }
    DrillTime Send(const std::string &text, int wpm) override
    {
        return sound_.Send(text, wpm).lastEnd;
    }

private:
    DrillSound sound_;
};

} // namespace tonvera
