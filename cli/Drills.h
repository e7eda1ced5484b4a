#pragma once

// The drills of tonvera-cli drill, each with the arguments after its name
// and the settings file.

#include "Options.h"
#include "SettingsFile.h"

#include <span>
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

} // namespace tonvera::cli
