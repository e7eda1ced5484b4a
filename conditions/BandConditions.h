#pragma once

// What a band does to a signal on its way to the learner: noise in the
// receiver's passband, slow fading, other stations calling, static crashes.
// Each is its own generator with its own random stream drawn from one seed,
// so adding one never changes another; they are mixed over the clean keyed
// signal in floating point and quantised to 16 bits once, at the end.

#include "HandKeying.h"

#include <cstdint>
#include <optional>

namespace tonvera {

struct BandConditions {
    std::optional<double> snrDb; // tone power against noise power in the passband
    double bandwidthHz = 500;    // the receiver's passband, centred on the tone
    double qsbDepth = 0;         // 0 to 1: the share of the signal a fade takes
    double qsbPeriodS = 10;      // seconds from one fade to the next, on average
    int qrmStations = 0;         // other stations calling
    bool qrn = false;            // static crashes
    HandKeyingSettings hand;     // a hand-sent rhythm and weight
    std::uint64_t seed = 0;
    // The mix's gain, when set, in place of the one the sounds added need:
    // a clean intro heard at the level of the lesson that follows it.
    std::optional<double> gain;

    // Sounds added to the signal, which need room below full scale.
    bool AddsSound() const { return snrDb || qrmStations > 0 || qrn; }
    bool Active() const { return AddsSound() || qsbDepth > 0 || hand.Active() || gain; }
};

// With noise, other stations or crashes the mix is scaled so that the
// wanted tone peaks at a quarter of full scale (a sample of 32767), leaving
// room for them, or lower where strong noise or stations need more room
// (MixGain); what would still pass half of full scale is bent
// smoothly towards full scale and never reaches it, so nothing clips.
// Fading and a hand's rhythm add nothing and keep the tone's level.
inline constexpr double kConditionedGain = 0.5;

} // namespace tonvera
