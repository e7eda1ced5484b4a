#pragma once

// The one temporary output file that a signal ending the process must not
// leave behind (see TemporaryFile). The file's name is kept where a signal
// handler can reach it, a fixed buffer, since a handler may only make
// async-signal-safe calls; the program that catches the signals (the
// command line's, see SignalCleanup) calls RemoveMarkedTemporary from its
// handler. A program that catches none loses nothing but that cleanup.

#include <csignal>

namespace tonvera {

// Holds every signal back from the calling thread while alive, so that
// creating, renaming or forgetting the temporary file happens whole. (In a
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
// than kMaxTemporaryPath.
inline constexpr unsigned kMaxTemporaryPath = 4096 + 16;
void RemoveOnSignal(const char *path);
void KeepOnSignal();

// Removes the file RemoveOnSignal named, if any: async-signal-safe, for a
// signal handler.
void RemoveMarkedTemporary();

} // namespace tonvera
