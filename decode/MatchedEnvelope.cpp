#include "MatchedEnvelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tonvera::decode {

namespace {

// The second sum's share of the whole span.
constexpr double kSecondShare = 0.3;

} // namespace

MatchedEnvelope::MatchedEnvelope(double sampleRate, std::size_t longestWindow)
    : sampleRate_(sampleRate)
{
    first_.ring.resize(longestWindow + 1);
    second_.ring.resize(longestWindow + 1);
}

void MatchedEnvelope::SetFrequency(double hz)
{
    step_ = std::polar(1.0, -2 * std::numbers::pi * hz / sampleRate_);
}

void MatchedEnvelope::SetWindow(std::size_t samples)
{
    const std::size_t span = std::clamp<std::size_t>(samples, 2, first_.ring.size() - 1);
    second_.length = std::max<std::size_t>(1, std::size_t(kSecondShare * double(span)));
    first_.length = span - second_.length;
    first_.Resum();
    second_.Resum();
}

std::complex<double> MatchedEnvelope::MovingSum::Next(std::complex<double> value)
{
    const std::size_t size = ring.size();
    sum += value - ring[(at + size - length) % size];
    ring[at] = value;
    // Once a turn of the ring, the sum is made afresh, free of rounding
    // carried along.
    if (++at == size) {
        at = 0;
        Resum();
    }
    return sum;
}

void MatchedEnvelope::MovingSum::Resum()
{
    sum = 0;
    for (std::size_t i = 1; i <= length; ++i)
        sum += ring[(at + ring.size() - i) % ring.size()];
}

double MatchedEnvelope::Next(float sample)
{
    const std::complex<double> mixed = phasor_ * double(sample);
    phasor_ *= step_;
    if (first_.at == 0)
        phasor_ /= std::sqrt(std::norm(phasor_)); // back on the unit circle
    const std::complex<double> smoothed = second_.Next(first_.Next(mixed));
    // sqrt of the norm: std::abs guards against overflow, at a far higher cost.
    return 2 * std::sqrt(std::norm(smoothed)) / double(first_.length * second_.length);
}

} // namespace tonvera::decode
