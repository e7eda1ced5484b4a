#include "BandNoise.h"

#include "ReceiverFilter.h"

#include <cmath>

namespace tonvera {

namespace {

constexpr std::uint64_t kNoiseStream = 1;

} // namespace

BandNoise::BandNoise(double snrDb, double bandwidthHz, double toneHz, int sampleRate,
                     double toneAmplitude, std::uint64_t seed)
    : random_(seed, kNoiseStream)
{
    const ReceiverFilter filter(toneHz, bandwidthHz, sampleRate);
    b0_ = filter.b0;
    b2_ = filter.b2;
    a1_ = filter.a1;
    a2_ = filter.a2;
    // Scaled so that the power inside the passband is the tone's power /
    // SNR; the filter's skirts pass a little more beyond it.
    const double bandShare = filter.PowerShare(toneHz - bandwidthHz / 2, toneHz + bandwidthHz / 2);
    const double tonePower = toneAmplitude * toneAmplitude / 2;
    const double noisePower = tonePower / std::pow(10.0, snrDb / 10);
    scale_ = std::sqrt(noisePower / bandShare);
    rms_ = scale_ * std::sqrt(filter.PowerShare(0, sampleRate / 2.0));
}

} // namespace tonvera
