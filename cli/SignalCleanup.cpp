#include "SignalCleanup.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace tonvera::cli {

namespace {

// For the handlers: a fixed buffer, since they may only make
// async-signal-safe calls.
char gTemporaryPath[kMaxTemporaryPath];
volatile std::sig_atomic_t gHasTemporary = 0;

// Signals whose default ends the process without a fault behind them.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGUSR1,   SIGUSR2, SIGPIPE,
                                  SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGSTKFLT, SIGPOLL, SIGPWR};
// Signals that report a fault: after cleaning up, the default (a core dump)
// still happens.
constexpr int kFaultSignals[] = {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGSYS, SIGTRAP};

void RemoveTemporary()
{
    if (gHasTemporary)
        ::unlink(gTemporaryPath);
}

void RemoveTemporaryAndExit(int signal)
{
    RemoveTemporary();
    ::_exit(128 + signal);
}

// Runs once (SA_RESETHAND); the signal raised again is delivered with its
// default action as the handler returns.
void RemoveTemporaryAndFault(int signal)
{
    RemoveTemporary();
    ::raise(signal);
}

void Catch(int signal, void (*handler)(int), int flags)
{
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigfillset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

} // namespace

void InstallInterruptCleanup()
{
    for (const int signal : kEndingSignals)
        Catch(signal, RemoveTemporaryAndExit, 0);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        Catch(signal, RemoveTemporaryAndExit, 0);
    for (const int signal : kFaultSignals)
        Catch(signal, RemoveTemporaryAndFault, SA_RESETHAND);
}

SignalsHeld::SignalsHeld()
{
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &previous_);
}

SignalsHeld::~SignalsHeld()
{
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

void RemoveOnSignal(const char *path)
{
    std::strncpy(gTemporaryPath, path, sizeof gTemporaryPath - 1);
    gHasTemporary = 1;
}

void KeepOnSignal()
{
    gHasTemporary = 0;
}

} // namespace tonvera::cli
