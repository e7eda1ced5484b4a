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
    SetFrequency(0);
}

void MatchedEnvelope::SetFrequency(double hz)
{
    hz_ = hz;
    const double radians = -2 * std::numbers::pi * hz / sampleRate_;
    cos_.resize(step_);
    sin_.resize(step_);
    for (std::size_t n = 0; n < step_; ++n) {
        cos_[n] = float(std::cos(radians * double(n)));
        sin_[n] = float(std::sin(radians * double(n)));
    }
    turn_ = std::polar(1.0, radians * double(step_));
}

void MatchedEnvelope::SetStep(std::size_t samples)
{
    if (std::max<std::size_t>(1, samples) == step_)
        return;
    const std::size_t span = Window();
    step_ = std::max<std::size_t>(1, samples);
    first_.Clear();
    second_.Clear();
    SetFrequency(hz_);
    SetWindow(span);
}

void MatchedEnvelope::SetWindow(std::size_t samples)
{
    const auto steps =
        std::size_t(std::lround(double(std::max<std::size_t>(samples, 1) - 1) / double(step_))) + 1;
    const std::size_t span = std::clamp<std::size_t>(steps, 2, first_.ring.size() - 1);
    second_.length = std::max<std::size_t>(1, std::size_t(kSecondShare * double(span)));
    first_.length = span - second_.length;
    scale_ = 2 / double(first_.length * step_ * second_.length);
    first_.Resum();
    second_.Resum();
}

std::complex<double> MatchedEnvelope::MovingSum::Next(std::complex<double> value)
{
    const std::size_t size = ring.size();
    sum += value - ring[at >= length ? at - length : at + size - length];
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

void MatchedEnvelope::MovingSum::Clear()
{
    std::fill(ring.begin(), ring.end(), std::complex<double>(0, 0));
    at = 0;
    sum = 0;
}

double MatchedEnvelope::Next(std::span<const float> step)
{
    // Each sample times the mixing tone from the step's start, in lanes the
    // compiler can run side by side.
    constexpr std::size_t kLanes = 4;
    float re[kLanes]{}, im[kLanes]{};
    const std::size_t count = std::min(step.size(), step_);
    const float *samples = step.data(), *cos = cos_.data(), *sin = sin_.data();
    std::size_t n = 0;
    for (; n + kLanes <= count; n += kLanes)
        for (std::size_t k = 0; k < kLanes; ++k)
            re[k] += samples[n + k] * cos[n + k];
    for (n = 0; n + kLanes <= count; n += kLanes)
        for (std::size_t k = 0; k < kLanes; ++k)
            im[k] += samples[n + k] * sin[n + k];
    for (; n < count; ++n) {
        re[0] += samples[n] * cos[n];
        im[0] += samples[n] * sin[n];
    }
    const std::complex<double> sum(double(re[0] + re[1]) + double(re[2] + re[3]),
                                   double(im[0] + im[1]) + double(im[2] + im[3]));
    // Products written out: std::complex's guard against infinities costs
    // more than the rest of a step.
    const auto times = [](std::complex<double> a, std::complex<double> b) {
        return std::complex<double>(a.real() * b.real() - a.imag() * b.imag(),
                                    a.real() * b.imag() + a.imag() * b.real());
    };
    const std::complex<double> mixed = times(phasor_, sum);
    phasor_ = times(phasor_, turn_);
    if (first_.at == 0)
        phasor_ /= std::sqrt(std::norm(phasor_)); // back on the unit circle
    const std::complex<double> smoothed = second_.Next(first_.Next(mixed));
    // sqrt of the norm: std::abs guards against overflow, at a far higher cost.
    return scale_ * std::sqrt(std::norm(smoothed));
}

} // namespace tonvera::decode
