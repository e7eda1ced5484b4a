#pragma once

// The drills of tonvera-cli drill, each with the arguments after its name.

#include <span>

namespace tonvera::cli {

int RunSignsDrill(std::span<char *const> args);
int RunCallsDrill(std::span<char *const> args);
int RunWordsDrill(std::span<char *const> args);
int RunPileupDrill(std::span<char *const> args);

} // namespace tonvera::cli
