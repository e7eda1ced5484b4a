#pragma once

// The loop that drill calls and drill words share: each item sent once at
// a speed that rises a step with a right answer and falls with a wrong one,
// typed with Enter, replayed once at half the points, scored, and the total
// kept in the history.

#include "Options.h"

#include "Keying.h"
#include "SameCode.h"
#include "SpeedSession.h"

#include <string>
#include <string_view>
#include <vector>

namespace tonvera::cli {

// What the drill sends: each kind has its words for the learner and its
// name in the history.
enum class SpeedItems { Calls, Words };

// The sound's options but --wpm, --dot and --farnsworth: the drill sets
// the speed. Then the options both take, besides their own.
const std::vector<KnownOption> &SpeedSoundOptions();
const std::vector<KnownOption> &SpeedDrillOptions();

// --count: how many items, 1 to 1000 (default 50). Throws UsageError.
std::size_t ItemCount(const ParsedArgs &args);

// The session over items (Windows-1251 capitals) with settings' sound, at
// the speeds of the options. Throws UsageError.
SpeedSessionSetup SpeedDrillSetup(SpeedItems kind, const ParsedArgs &args, KeyingSettings settings,
                                  std::vector<std::string> items);

// Runs the session on the terminal (or the script's answers). Throws
// UsageError, AudioError and HistoryError.
void RunSpeedDrill(SpeedItems kind, const ParsedArgs &args, SpeedSessionSetup setup);

} // namespace tonvera::cli
