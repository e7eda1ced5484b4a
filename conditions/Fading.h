#pragma once

// QSB: the signal's strength swells and fades irregularly, as the paths
// through the ionosphere shift: from about full strength down into fades
// of varying depth, the deepest reaching (1 - depth) of it, crest to trough
// and back in about the period, each leg a little longer or shorter. The
// gain follows a raised cosine from one crest or trough to the next, so it
// changes smoothly.

#include "SeededStream.h"

#include <cstdint>

namespace tonvera {

class Fading {
public:
    Fading(double depth, double periodS, int sampleRate, std::uint64_t seed);

    // The gain for the next sample.
    double Next();

private:
    static constexpr std::uint64_t kFadingStream = 2;

    // The next crest or trough, and the samples until it.
    void NextLeg();

    SeededStream random_;
    double depth_;
    double legSamples_; // half the period, on average
    bool towardsTrough_ = true;
    double from_ = 0, to_ = 0; // shares of the deepest fade: 0 full strength, 1 the deepest
    std::int64_t length_ = 1, position_ = 0;
    double re_ = 1, im_ = 0, stepRe_ = 1, stepIm_ = 0; // where along the leg's half turn
};

} // namespace tonvera
