#pragma once

// The temporary output files that no signal may leave behind: every
// signal that would end the process and can be caught removes them first
// (and discards what the learner typed on the terminal and was not read).
// Only SIGKILL (and a power cut) can still leave one; a later run over the
// same output removes it then (see TemporaryFile, RemovedOnSignal).

#include <csignal>
#include <termios.h>

namespace tonvera::cli {

// Every signal that would end the process first removes the temporary files,
// then ends it as it would have (a shell shows 128 + the signal).
// (SIGXFSZ is ignored from the start, so that a file-size limit fails the
// write with "File too large", reported like a full disk.)
void InstallInterruptCleanup();

// While terminal is 0 or more, a signal that ends the process first
// discards the input the terminal holds, so that the shell does not run it.
void DiscardInputOnSignal(int terminal);

// While terminal is 0 or more, a signal that ends the process (a crash's
// too) first gives the terminal back settings, which are copied.
void RestoreTerminalOnSignal(int terminal, const termios &settings);

// While terminal is 0 or more (call after RestoreTerminalOnSignal), Ctrl-Z
// gives the terminal back its settings before the process stops, and raw,
// its settings while running, are set again when it goes on (a shell's fg),
// whatever the shell did to the terminal meanwhile.
void KeepRawAcrossStops(int terminal, const termios &raw);

} // namespace tonvera::cli
