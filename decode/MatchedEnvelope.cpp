#include "MatchedEnvelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tonvera::decode {

MatchedEnvelope::MatchedEnvelope(double sampleRate, std::size_t longestWindow)
    : sampleRate_(sampleRate), mixed_(longestWindow + 1)
{
}

void MatchedEnvelope::SetFrequency(double hz)
{
    step_ = std::polar(1.0, -2 * std::numbers::pi * hz / sampleRate_);
}

void MatchedEnvelope::SetWindow(std::size_t samples)
{
    window_ = std::clamp<std::size_t>(samples, 1, mixed_.size() - 1);
    Resum();
}

void MatchedEnvelope::Resum()
{
    sum_ = 0;
    for (std::size_t i = 1; i <= window_; ++i)
        sum_ += mixed_[(at_ + mixed_.size() - i) % mixed_.size()];
}

double MatchedEnvelope::Next(float sample)
{
    const std::complex<double> mixed = phasor_ * double(sample);
    phasor_ *= step_;
    const std::size_t size = mixed_.size();
    sum_ += mixed - mixed_[(at_ + size - window_) % size];
    mixed_[at_] = mixed;
    if (++at_ == size) {
        at_ = 0;
        // Once a turn of the ring: the phasor back on the unit circle and
        // the running sum free of rounding carried along.
        phasor_ /= std::abs(phasor_);
        Resum();
    }
    return 2 * std::abs(sum_) / double(window_);
}

} // namespace tonvera::decode
