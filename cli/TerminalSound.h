#pragma once

// What the terminal has to do with sound coming in: a hint before sound is
// read from it, and the keys that end a recording.

#include <functional>
#include <string>

namespace tonvera::cli {

// Says how to end it when name is "-" and standard input is a terminal.
void HintSoundFromTerminal(const std::string &name, const char *command);

// For RecordingEnd: Ctrl-C (or a SIGTERM) ends the recording rather than
// the command; with endOfInput, Ctrl-D on a terminal (the end of its input)
// too. Catches the two signals from now on.
std::function<bool()> RecordingStop(bool endOfInput);

} // namespace tonvera::cli
