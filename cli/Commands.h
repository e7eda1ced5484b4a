#pragma once

#include "Options.h"

#include <span>
#include <vector>

namespace tonvera::cli {

// Each takes the arguments after its command name and returns the exit status.
int RunRender(std::span<char *const> args);
int RunGroups(std::span<char *const> args);
int RunCheck(std::span<char *const> args);
int RunPlay(std::span<char *const> args);
int RunTrain(std::span<char *const> args);
int RunProgress(std::span<char *const> args);
int RunConfig(std::span<char *const> args);
int RunDecode(std::span<char *const> args);
int RunSend(std::span<char *const> args);
int RunDrill(std::span<char *const> args);
int RunHistory(std::span<char *const> args);

// Each command's options, for the settings file and config.
const std::vector<KnownOption> &PlayOptions();
const std::vector<KnownOption> &GroupsOptions();
const std::vector<KnownOption> &TrainOptions();
std::span<const KnownOption> CheckOptions();
std::span<const KnownOption> ProgressOptions();
std::span<const KnownOption> DecodeOptions();
std::span<const KnownOption> SendOptions();

} // namespace tonvera::cli
