#pragma once

// Keying in real time on the sidetone's sample clock: block by block the
// key is read, what it did is stamped with the block's first sample, the
// keyer is run to the block's end and the block of sidetone played; the
// sound server taking each block paces the loop. So elements the keyer
// makes are exact to the sample, and a key read late is late by a block at
// most. With no sound output the steady clock paces it instead.
//
// A change stamped with its own time (a window's key press) keeps its
// distance from the first one on the sample clock, so the keying is the
// same however late the window hands it on; one that would fall behind the
// clock is keyed at once and the rest follow it.

#include "AudioOutput.h"
#include "KeySource.h"
#include "Keyer.h"
#include "SidetoneWave.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tonvera::keyinput {

struct KeyingLoopSettings {
    keyer::KeyerMode mode = keyer::KeyerMode::IambicB;
    keyer::KeyerTiming timing;
    int sampleRate = 8000;
    double toneHz = 800;
};

// The sound server holds this much ahead of what is heard.
inline constexpr double kSidetoneBufferSeconds = 0.015;

class KeyingLoop {
public:
    using Keyed = std::function<void(keyer::KeyChange)>;
    // Whether to go on, at sample now.
    using CarryOn = std::function<bool(std::int64_t now)>;

    // sound may be null: keying goes on unheard. Throws std::out_of_range as
    // the keyer does.
    KeyingLoop(KeySource &source, const KeyingLoopSettings &settings, AudioOutput *sound,
               Keyed keyed);

    // Runs until the source ends or carryOn says no, then until the keyer
    // has keyed its last element. Throws KeyInputError, AudioError.
    void Run(const CarryOn &carryOn);

private:
    KeySource &source_;
    int sampleRate_;
    AudioOutput *sound_;
    Keyed keyed_;
    SidetoneWave wave_;
    keyer::Keyer keyer_;
    struct Timed {
        keyer::ContactChange change;
        std::int64_t at; // sample
    };
    std::int64_t SampleOf(std::int64_t ms);
    void SetTimed(std::int64_t blockEnd);

    std::vector<keyer::KeyChange> pending_;
    std::vector<keyer::ContactChange> contacts_;
    std::vector<Timed> timed_; // stamped changes yet to come, in order
    std::optional<std::int64_t> originMs_;
    std::int64_t originSample_ = 0, lastMs_ = 0;
    std::int64_t lastSet_ = 0; // the sample of the last stamped change keyed
    std::int64_t at_ = 0;
};

} // namespace tonvera::keyinput
