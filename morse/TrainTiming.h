#pragma once

// The sound a learner starts with, as the Koch method and the common web
// course do: the signs at 20 WPM, the gaps stretched to 10 WPM overall
// (Farnsworth timing, so the standard spacing), soft keying of 5 ms and a
// 700 Hz tone; and the overall speed any keying gives.

#include "Keying.h"

namespace tonvera {

inline constexpr int kTrainWpm = 20;
inline constexpr int kTrainFarnsworth = 10;
inline constexpr int kTrainRampMs = 5;
inline constexpr int kTrainFreq = 700;

// The speed of whole words in WPM, "PARIS " keyed with settings: the
// character speed in the standard spacing, the Farnsworth speed with it,
// slower in the classic spacing or with --word-space.
double OverallWpm(const KeyingSettings &settings);

} // namespace tonvera
