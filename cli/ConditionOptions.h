#pragma once

// The band-condition options of render, play and train: --snr with
// --bandwidth, --qsb, --qrm, --qrn, and --seed for their random streams.

#include "Options.h"

#include "BandConditions.h"

#include <vector>

namespace tonvera::cli {

// Without "seed", which train and groups list among their own.
const std::vector<KnownOption> &ConditionOptions();
extern const char *const kConditionOptionsHelp;
extern const char *const kConditionSeedHelp;
extern const char *const kSpeedUpHelp; // --speed-up, which render, play and train list // for
                                       // commands without a --seed of their own

// Throws UsageError. The seed is --seed, or the clock's when conditions are
// asked for without one.
BandConditions ParseConditions(const ParsedArgs &args);

} // namespace tonvera::cli
