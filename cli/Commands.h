#pragma once

#include "Options.h"
#include "SettingsFile.h"

#include <span>
#include <vector>

namespace tonvera::cli {

// Each takes the arguments after its command name and the settings file,
// and returns the exit status.
int RunRender(std::span<char *const> args, const settings::SettingsFile &file);
int RunGroups(std::span<char *const> args, const settings::SettingsFile &file);
int RunCheck(std::span<char *const> args, const settings::SettingsFile &file);
int RunPlay(std::span<char *const> args, const settings::SettingsFile &file);
int RunTrain(std::span<char *const> args, const settings::SettingsFile &file);
int RunProgress(std::span<char *const> args, const settings::SettingsFile &file);
int RunConfig(std::span<char *const> args, const settings::SettingsFile &file);
int RunDecode(std::span<char *const> args, const settings::SettingsFile &file);
int RunSend(std::span<char *const> args, const settings::SettingsFile &file);
int RunDrill(std::span<char *const> args, const settings::SettingsFile &file);
int RunHistory(std::span<char *const> args, const settings::SettingsFile &file);

// Each command's options, for the settings file and config.
const std::vector<KnownOption> &PlayOptions();
const std::vector<KnownOption> &GroupsOptions();
const std::vector<KnownOption> &TrainOptions();
std::span<const KnownOption> CheckOptions();
std::span<const KnownOption> ProgressOptions();
std::span<const KnownOption> DecodeOptions();
std::span<const KnownOption> SendOptions();

} // namespace tonvera::cli
