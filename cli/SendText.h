#pragma once

// What send asks the learner to key and how long a silence ends the
// recording, from send's options: the trainer's sending page reads them
// through the same options.

#include "KeyboardKeys.h"
#include "KeyingLoop.h"
#include "Options.h"

#include <string>

namespace tonvera::cli {

// TEXT (the positional arguments), or a lesson of code groups (--koch) or
// callsigns (--calls), as Windows-1251. Throws UsageError.
std::string TextToSend(const ParsedArgs &args);

// --stop-after in seconds. Throws UsageError.
double StopAfterOption(const ParsedArgs &args);

// The keyer --keyer, --wpm, --weight, --ratio and --freq set up. Throws
// UsageError.
keyinput::KeyingLoopSettings KeyingOf(const ParsedArgs &args);

// The keyboard keys the trainer's window keys with: --dit-keys, --dah-keys
// and --straight-keys. Throws UsageError.
keyinput::KeyboardKeys KeyboardKeysOf(const ParsedArgs &args);

} // namespace tonvera::cli
