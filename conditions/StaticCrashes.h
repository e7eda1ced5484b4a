#pragma once

// QRN: static crashes from distant lightning, at random moments (on average
// one every 1.5 s): each a burst of noise that starts at once and dies away
// over a few to some tens of milliseconds, some weak, a few stronger than
// the signal.

#include "SeededStream.h"

namespace tonvera {

class StaticCrashes {
public:
    StaticCrashes(int sampleRate, double toneAmplitude, std::uint64_t seed);

    double Next()
    {
        if (--untilNext_ <= 0)
            StartCrash();
        if (level_ < kSilent)
            return 0;
        const double sample = level_ * (2 * random_.Uniform() - 1);
        level_ *= decay_;
        // A one-pole low-pass: crashes rumble more than they hiss.
        smoothed_ += 0.35 * (sample - smoothed_);
        return smoothed_;
    }

private:
    static constexpr double kSilent = 0.5; // below half a sample: done
    void StartCrash();

    SeededStream random_;
    int sampleRate_;
    double toneAmplitude_;
    long untilNext_ = 0;
    double level_ = 0, decay_ = 0, smoothed_ = 0;
};

} // namespace tonvera
