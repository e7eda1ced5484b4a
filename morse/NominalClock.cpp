#include "NominalClock.h"

#include <stdexcept>

namespace tonvera {

NominalClock::NominalClock(std::int64_t ticksPerSecond, std::int32_t sampleRate)
    : ticksPerSecond_(ticksPerSecond), sampleRate_(sampleRate)
{
    if (ticksPerSecond <= 0 || sampleRate <= 0)
        throw std::invalid_argument("a clock needs positive ticks and samples per second");
}

std::int64_t NominalClock::Advance(std::int64_t ticks)
{
    ticks_ += ticks;
    const std::int64_t end = SampleAt(ticks_);
    const std::int64_t samples = end - samples_;
    samples_ = end;
    return samples;
}

std::int64_t NominalClock::MostSamples(std::int64_t ticks) const
{
    // ticks * rate / ticksPerSecond, rounded up, and one more for the
    // rounding of either end.
    return (ticks * sampleRate_ + ticksPerSecond_ - 1) / ticksPerSecond_ + 1;
}

std::int64_t NominalClock::SampleAt(std::int64_t ticks) const
{
    // Whole seconds apart, so that ticks * rate cannot overflow however long
    // the lesson.
    const std::int64_t seconds = ticks / ticksPerSecond_;
    const std::int64_t part = ticks % ticksPerSecond_ * sampleRate_;
    std::int64_t sample = seconds * sampleRate_ + part / ticksPerSecond_;
    const std::int64_t twiceRest = part % ticksPerSecond_ * 2;
    if (twiceRest > ticksPerSecond_ || (twiceRest == ticksPerSecond_ && sample % 2 != 0))
        ++sample;
    return sample;
}

} // namespace tonvera
