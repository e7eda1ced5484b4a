#pragma once

// train's sound for a learner, as the Koch method and the common web course
// start: the signs at 20 WPM, the gaps stretched to 10 WPM overall
// (Farnsworth timing, so the standard spacing), soft keying of 5 ms and a
// 700 Hz tone. render and play keep the window's sound. Every default gives
// way to the options given, and is left out where they would refuse it.

#include "Options.h"

#include "Keying.h"

#include <string>
#include <vector>

namespace tonvera::cli {

inline constexpr int kTrainWpm = 20;
inline constexpr int kTrainFarnsworth = 10;
inline constexpr int kTrainRampMs = 5;
inline constexpr int kTrainFreq = 700;

// args' sound with train's defaults for what they leave out. Throws
// UsageError as ParseSound does, for the options given.
KeyingSettings TrainSound(const ParsedArgs &args);

// The speed of whole words in WPM, "PARIS " keyed with settings: the
// character speed in the standard spacing, the Farnsworth speed with it,
// slower in the classic spacing or with --word-space.
double OverallWpm(const KeyingSettings &settings);

} // namespace tonvera::cli
