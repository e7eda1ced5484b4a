#pragma once

// The band-condition options of render, play and train: --snr with
// --bandwidth, --qsb, --qrm, --qrn, and --seed for their random streams.

#include "Options.h"

#include "BandConditions.h"
#include "Keying.h"

#include <string>

#include <vector>

namespace tonvera::cli {

// The conditions and --speed-up, which render, play and train all take;
// without "seed", which train lists among its lesson's own options.
const std::vector<KnownOption> &ConditionOptions();
// The help texts, in English: each command shows them through _().
extern const char *const kConditionOptionsHelp;
// --seed's help, for the commands without a --seed of their own.
extern const char *const kConditionSeedHelp;
extern const char *const kSpeedUpHelp;

// Throws UsageError. The seed is --seed, or the clock's when conditions are
// asked for without one. A rising speed (--speed-up) is the keying's, so it
// goes into settings.
BandConditions ParseConditions(const ParsedArgs &args, KeyingSettings &settings);

// The options that give conditions, as a lesson in the history keeps them
// ("--snr 5 --qsb 60,4 --qrm 2 --seed 11"); empty for a clean band.
std::string ConditionsText(const BandConditions &conditions);

} // namespace tonvera::cli
