#pragma once

// The temporary output files that a signal ending the process must not
// leave behind (see TemporaryFile). Their names are kept where a signal
// handler can reach them, fixed buffers, since a handler may only make
// async-signal-safe calls; the program that catches the signals (the
// command line's, see SignalCleanup) calls RemoveMarkedTemporaries from its
// handler. A program that catches none loses nothing but that cleanup.
// Several files may be open at once (a window saving two, each on a thread
// of its own), up to kMarkedTemporaries; one more is left to the next run
// over its target, which removes it as it removes a killed process's.

#include <csignal>

namespace tonvera {

// Holds every signal back from the calling thread while alive, so that
// creating, renaming or forgetting a temporary file happens whole. (In a
// program with threads, a handler that may remove the file should run on
// the thread that writes it, or the others should block the signals.)
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld &) = delete;
    SignalsHeld &operator=(const SignalsHeld &) = delete;

private:
    sigset_t previous_;
};

// Call with SignalsHeld. RemoveOnSignal copies path, which must be shorter
// than kMaxTemporaryPath, and returns the mark that KeepOnSignal takes
// back; -1 when kMarkedTemporaries are marked already, which KeepOnSignal
// ignores. Safe from any thread.
inline constexpr unsigned kMaxTemporaryPath = 4096 + 16;
inline constexpr int kMarkedTemporaries = 8;
int RemoveOnSignal(const char *path);
void KeepOnSignal(int mark);

// Removes every file marked and not taken back: async-signal-safe, for a
// signal handler.
void RemoveMarkedTemporaries();

} // namespace tonvera
