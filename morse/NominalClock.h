#pragma once

// The exact timing's clock. Every nominal length of a run is a whole number
// of ticks, a unit fine enough for dots of 1200/N ms, Farnsworth gaps and
// milliseconds alike, so the nominal time line is kept without error. Each
// segment ends on the sample nearest its nominal end (halves to the even
// sample): a segment is its nominal length rounded to the sample, and the
// rounding never adds up, so a whole lesson is its nominal length to within
// half a sample.

#include <cstdint>

namespace tonvera {

class NominalClock {
public:
    NominalClock(std::int64_t ticksPerSecond, std::int32_t sampleRate);

    // The samples of the next segment, ticks long.
    std::int64_t Advance(std::int64_t ticks);
    // The most samples a segment of ticks can take, wherever it starts.
    std::int64_t MostSamples(std::int64_t ticks) const;

private:
    // The sample nearest the time ticks from the start.
    std::int64_t SampleAt(std::int64_t ticks) const;

    std::int64_t ticksPerSecond_;
    std::int32_t sampleRate_;
    std::int64_t ticks_ = 0;
    std::int64_t samples_ = 0;
};

} // namespace tonvera
