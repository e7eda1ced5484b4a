#include "Fading.h"

#include <cmath>
#include <numbers>

namespace tonvera {

namespace {

// Crests come within a little of full strength, troughs reach from half
// the deepest fade to all of it; a leg lasts half to one and a half times
// its share of the period.
constexpr double kHighestCrest = 0.15;
constexpr double kShallowestTrough = 0.5;
constexpr double kShortestLeg = 0.5, kLongestLeg = 1.5;

} // namespace

Fading::Fading(double depth, double periodS, int sampleRate, std::uint64_t seed)
    : random_(seed, kFadingStream), depth_(depth), legSamples_(periodS * sampleRate / 2)
{
    // Start somewhere on a fade, as a band heard from a random moment.
    to_ = random_.Uniform(0, kHighestCrest);
    NextLeg();
    position_ = std::int64_t(random_.Uniform(0, double(length_)));
    re_ = std::cos(std::numbers::pi * double(position_) / double(length_));
    im_ = std::sin(std::numbers::pi * double(position_) / double(length_));
}

void Fading::NextLeg()
{
    from_ = to_;
    to_ =
        towardsTrough_ ? random_.Uniform(kShallowestTrough, 1) : random_.Uniform(0, kHighestCrest);
    towardsTrough_ = !towardsTrough_;
    length_ = std::max<std::int64_t>(
        1, std::int64_t(legSamples_ * random_.Uniform(kShortestLeg, kLongestLeg)));
    position_ = 0;
    // Half a turn over the leg: the raised cosine without a cosine call.
    re_ = 1;
    im_ = 0;
    stepRe_ = std::cos(std::numbers::pi / double(length_));
    stepIm_ = std::sin(std::numbers::pi / double(length_));
}

double Fading::Next()
{
    const double fade = from_ + (to_ - from_) * (1 - re_) / 2;
    const double re = re_ * stepRe_ - im_ * stepIm_;
    im_ = re_ * stepIm_ + im_ * stepRe_;
    re_ = re;
    if (++position_ == length_)
        NextLeg();
    return 1 - depth_ * fade;
}

} // namespace tonvera
