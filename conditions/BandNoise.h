#pragma once

// White noise through a receiver's passband: a band-pass filter centred on
// the tone, its -3 dB points at the passband's edges, scaled so that the
// noise power inside the passband is the tone's power divided by the SNR.

#include "SeededStream.h"

namespace tonvera {

class BandNoise {
public:
    // toneAmplitude is the keyed tone's peak, in samples.
    BandNoise(double snrDb, double bandwidthHz, double toneHz, int sampleRate, double toneAmplitude,
              std::uint64_t seed);

    // The root of the noise's mean power, over the whole band, in samples.
    double Rms() const { return rms_; }

    double Next()
    {
        // Uniform white noise of unit variance: the filter makes what it
        // passes Gaussian anyway, and a uniform draw costs no logarithm.
        const double x = (2 * random_.Uniform() - 1) * kUnitVariance * scale_;
        const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_; // b1 is 0
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    static constexpr double kUnitVariance = 1.7320508075688772; // sqrt(3)
    SeededStream random_;
    double b0_, b2_, a1_, a2_;
    double scale_;
    double rms_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

} // namespace tonvera
