#pragma once

// QSB: the signal's strength swells and fades slowly, from full to
// (1 - depth) of it and back once a period, starting at a phase of its own.

#include "SeededStream.h"

#include <cmath>
#include <numbers>

namespace tonvera {

class Fading {
public:
    Fading(double depth, double periodS, int sampleRate, std::uint64_t seed) : depth_(depth)
    {
        SeededStream random(seed, kFadingStream);
        const double phase = 2 * std::numbers::pi * random.Uniform();
        const double step = 2 * std::numbers::pi / (periodS * sampleRate);
        // A phasor turned by one step a sample: a cosine without a cosine call.
        re_ = std::cos(phase);
        im_ = std::sin(phase);
        stepRe_ = std::cos(step);
        stepIm_ = std::sin(step);
    }

    // The gain for the next sample.
    double Next()
    {
        const double gain = 1 - depth_ * (1 - re_) / 2;
        const double re = re_ * stepRe_ - im_ * stepIm_;
        im_ = re_ * stepIm_ + im_ * stepRe_;
        re_ = re;
        if (++turns_ == kRenormalise) { // keep the phasor on the unit circle
            const double length = std::hypot(re_, im_);
            re_ /= length;
            im_ /= length;
            turns_ = 0;
        }
        return gain;
    }

private:
    static constexpr std::uint64_t kFadingStream = 2;
    static constexpr int kRenormalise = 4096;
    double depth_;
    double re_, im_, stepRe_, stepIm_;
    int turns_ = 0;
};

} // namespace tonvera
