#pragma once

// What send asks the learner to key and how long a silence ends the
// recording, from send's options: the trainer's sending page reads them
// through the same options.

#include "Options.h"

#include <string>

namespace tonvera::cli {

// TEXT (the positional arguments), or a lesson of code groups (--koch) or
// callsigns (--calls), as Windows-1251. Throws UsageError.
std::string TextToSend(const ParsedArgs &args);

// --stop-after in seconds. Throws UsageError.
double StopAfterOption(const ParsedArgs &args);

} // namespace tonvera::cli
