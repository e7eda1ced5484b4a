#include "SignalCleanup.h"

#include "RemovedOnSignal.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <termios.h>
#include <unistd.h>

namespace tonvera::cli {

namespace {

// For the handlers, which may only make async-signal-safe calls.
volatile std::sig_atomic_t gTerminal = -1;
termios gTerminalSettings{};
volatile std::sig_atomic_t gRawTerminal = -1;
termios gRawSettings{};
volatile std::sig_atomic_t gStoppingTerminal = -1;

// The signals whose default action ends the process (the real-time ones
// are added at run time)...
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGUSR1,   SIGUSR2, SIGPIPE,
                                  SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGSTKFLT, SIGPOLL, SIGPWR};
// ...and those that report a fault, whose default also dumps core.
constexpr int kFaultSignals[] = {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGSYS, SIGTRAP};

// Runs once (SA_RESETHAND). The signal raised again waits, held by the
// handler's mask, and is delivered with its default action as the handler
// returns: the process ends by the signal (a fault still dumps core), so a
// shell running a loop of commands sees Ctrl-C and stops too.
void RemoveTemporaryAndEnd(int signal)
{
    RemoveMarkedTemporaries();
    if (gTerminal >= 0)
        ::tcflush(gTerminal, TCIFLUSH);
    if (gRawTerminal >= 0)
        ::tcsetattr(gRawTerminal, TCSANOW, &gTerminalSettings);
    ::raise(signal);
}

void SetRawAgain(int)
{
    const int saved = errno;
    if (gStoppingTerminal >= 0)
        ::tcsetattr(gStoppingTerminal, TCSANOW, &gRawSettings);
    errno = saved;
}

// Ctrl-Z: the terminal as it was, then the stop itself, with the default
// action; once continued, raw again and ready for the next Ctrl-Z.
void StopWithTerminalGivenBack(int signal)
{
    const int saved = errno;
    if (gStoppingTerminal >= 0 && gRawTerminal >= 0)
        ::tcsetattr(gStoppingTerminal, TCSANOW, &gTerminalSettings);
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigaction(signal, &action, nullptr);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, signal);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    ::raise(signal); // stopped here until SIGCONT
    action.sa_handler = StopWithTerminalGivenBack;
    sigaction(signal, &action, nullptr);
    errno = saved;
    SetRawAgain(SIGCONT);
}

// A signal ignored by whoever started the program (nohup, a shell's
// background job) stays ignored.
void Catch(int signal)
{
    struct sigaction action {};
    if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
        return;
    action.sa_handler = RemoveTemporaryAndEnd;
    action.sa_flags = SA_RESETHAND;
    sigfillset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

} // namespace

void InstallInterruptCleanup()
{
    for (const int signal : kEndingSignals)
        Catch(signal);
    for (const int signal : kFaultSignals)
        Catch(signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        Catch(signal);
}

void DiscardInputOnSignal(int terminal)
{
    gTerminal = terminal;
}

void RestoreTerminalOnSignal(int terminal, const termios &settings)
{
    gRawTerminal = -1; // the handler never reads settings half copied
    std::atomic_signal_fence(std::memory_order_seq_cst);
    gTerminalSettings = settings;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    gRawTerminal = terminal;
}

void KeepRawAcrossStops(int terminal, const termios &raw)
{
    gStoppingTerminal = -1;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    gRawSettings = raw;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    gStoppingTerminal = terminal;
    struct sigaction action {};
    sigaction(SIGTSTP, nullptr, &action);
    if (action.sa_handler == SIG_IGN)
        return; // a shell without job control: Ctrl-Z stops nothing
    action.sa_handler = terminal >= 0 ? StopWithTerminalGivenBack : SIG_DFL;
    action.sa_flags = 0;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTSTP, &action, nullptr);
    action.sa_handler = terminal >= 0 ? SetRawAgain : SIG_DFL;
    sigaction(SIGCONT, &action, nullptr);
}

} // namespace tonvera::cli
