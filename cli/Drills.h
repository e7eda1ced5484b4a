#pragma once

// The drills of tonvera-cli drill, each with the arguments after its name
// and the settings file.

#include "Options.h"
#include "SettingsFile.h"

#include "BandConditions.h"
#include "CodeGroups.h"
#include "ContestSession.h"
#include "PileupSession.h"
#include "SignsSession.h"
#include "SpeedSession.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tonvera::cli {

int RunSignsDrill(std::span<char *const> args, const settings::SettingsFile &file);
int RunCallsDrill(std::span<char *const> args, const settings::SettingsFile &file);
int RunWordsDrill(std::span<char *const> args, const settings::SettingsFile &file);
int RunPileupDrill(std::span<char *const> args, const settings::SettingsFile &file);
int RunContestDrill(std::span<char *const> args, const settings::SettingsFile &file);

// Each drill's options.
const std::vector<KnownOption> &SignsDrillOptions();
const std::vector<KnownOption> &CallsDrillOptions();
const std::vector<KnownOption> &WordsDrillOptions();
const std::vector<KnownOption> &PileupDrillOptions();
const std::vector<KnownOption> &ContestDrillOptions();

// What each drill takes from its options (a window: from the settings file
// alone), refused as the drill refuses it: UsageError naming the option or
// the file's line, and the files' errors.
struct SignsDrillChoice {
    SignsSessionSetup setup;           // without the signs: see ChooseStartingSigns
    std::string order;                 // the Koch order the signs come from
    std::optional<std::string> chosen; // the signs the options chose
};
SignsDrillChoice SignsDrillSetup(const ParsedArgs &args);
// The calls and the words drawn with random.
SpeedSessionSetup CallsDrillSetup(const ParsedArgs &args, RandomSource &random);
SpeedSessionSetup WordsDrillSetup(const ParsedArgs &args, RandomSource &random);
struct PileupDrillChoice {
    PileupSessionSetup setup;
    BandConditions conditions;
    std::function<std::string()> nextCall; // each new caller's, drawn with random
};
PileupDrillChoice PileupDrillSetup(const ParsedArgs &args, RandomSource &random);
struct ContestDrillChoice {
    ContestSessionSetup setup;
    BandConditions conditions;
    std::function<std::string()> nextCall; // each new caller's, drawn with random
    std::string myCall;                    // the operator's, for the log
};
ContestDrillChoice ContestDrillSetup(const ParsedArgs &args, RandomSource &random);

} // namespace tonvera::cli
