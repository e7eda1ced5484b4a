#pragma once

#include <span>

namespace tonvera::cli {

// Each takes the arguments after its command name and returns the exit status.
int RunRender(std::span<char *const> args);
int RunGroups(std::span<char *const> args);
int RunCheck(std::span<char *const> args);
int RunPlay(std::span<char *const> args);
int RunTrain(std::span<char *const> args);
int RunProgress(std::span<char *const> args);
int RunDrill(std::span<char *const> args);

} // namespace tonvera::cli
