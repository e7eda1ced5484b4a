#include "BandNoise.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace tonvera {

namespace {

constexpr std::uint64_t kNoiseStream = 1;

} // namespace

BandNoise::BandNoise(double snrDb, double bandwidthHz, double toneHz, int sampleRate,
                     double toneAmplitude, std::uint64_t seed)
    : random_(seed, kNoiseStream)
{
    // The band-pass of the Audio EQ Cookbook (constant 0 dB peak gain), Q
    // from the bandwidth between its -3 dB points.
    const double w0 = 2 * std::numbers::pi * toneHz / sampleRate;
    const double q = toneHz / bandwidthHz;
    const double alpha = std::sin(w0) / (2 * q);
    const double a0 = 1 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2 * std::cos(w0) / a0;
    a2_ = (1 - alpha) / a0;

    // Unit white noise spreads its power evenly over 0 to sampleRate / 2;
    // the filter passes |H(f)|^2 of each part. Sum what falls inside the
    // passband, and scale the noise so that this is the tone's power / SNR.
    // A passband reaching past 0 Hz or half the rate holds only what lies
    // within them: beyond, |H| mirrors the part inside and would count twice.
    constexpr int kSteps = 4000;
    double passed = 0;
    const double low = std::max(0.0, toneHz - bandwidthHz / 2);
    const double high = std::min(sampleRate / 2.0, toneHz + bandwidthHz / 2);
    const double step = (high - low) / kSteps;
    for (int i = 0; i < kSteps; ++i) {
        const double w = 2 * std::numbers::pi * (low + (i + 0.5) * step) / sampleRate;
        const std::complex<double> z = std::polar(1.0, -w);
        const std::complex<double> h = (b0_ + b2_ * z * z) / (1.0 + a1_ * z + a2_ * z * z);
        passed += std::norm(h) * step;
    }
    const double bandShare = passed / (sampleRate / 2.0);
    const double tonePower = toneAmplitude * toneAmplitude / 2;
    const double noisePower = tonePower / std::pow(10.0, snrDb / 10);
    scale_ = std::sqrt(noisePower / bandShare);
}

} // namespace tonvera
