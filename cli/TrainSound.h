#pragma once

// train's and the drills' sound for a learner (see TrainTiming); render and
// play keep the window's sound. Every default gives way to the options
// given, and is left out where they would refuse it.

#include "Options.h"
#include "TrainTiming.h"

#include "Keying.h"

#include <string>
#include <vector>

namespace tonvera::cli {

// args' sound with train's defaults for what they leave out. Throws
// UsageError as ParseSound does, for the options given.
KeyingSettings TrainSound(const ParsedArgs &args);

} // namespace tonvera::cli
