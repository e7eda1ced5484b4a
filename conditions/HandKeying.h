#pragma once

// A hand-sent rhythm: between the keyer and the mix, every tone and gap is
// stretched or shortened around its nominal length by up to the fist's
// amount, each by a draw of its own, so the rhythm wanders as a hand's does
// while a dot stays shorter than a dash. The weight moves the boundary
// between each tone and the gap after it: above 50 % the tones are heavier,
// below lighter, the pair's length unchanged.

#include "SeededStream.h"

#include "Keying.h"
#include "MorseKeyer.h"

namespace tonvera {

struct HandKeyingSettings {
    double fist = 0;     // 0 to 0.3: the largest share a length may vary by
    double weight = 0.5; // 0.25 to 0.75: a dot's share of a dot and its gap
    bool Active() const { return fist > 0 || weight != 0.5; }
};

class HandKeying : public SegmentSink {
public:
    HandKeying(const KeyingSettings &settings, const HandKeyingSettings &hand, std::uint64_t seed,
               SegmentSink &next);

    void Tone(const KeyedTone &tone) override;
    void Pause(std::int64_t samples) override;

private:
    std::int64_t Varied(std::int64_t samples);

    KeyingSettings settings_;
    HandKeyingSettings hand_;
    SeededStream random_;
    SegmentSink &next_;
    std::int64_t weightShift_; // samples a tone gains and its gap loses
    std::int64_t owed_ = 0;    // what the last tone took from the gap after it
    KeyedTone tone_;           // one buffer, a new id for each tone
};

} // namespace tonvera
