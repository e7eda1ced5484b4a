#include "RemovedOnSignal.h"

#include <cstring>
#include <pthread.h>
#include <unistd.h>

namespace tonvera {

namespace {

char gTemporaryPath[kMaxTemporaryPath];
volatile std::sig_atomic_t gHasTemporary = 0;

} // namespace

// The calling thread's mask: sigprocmask is unspecified in a process with
// threads, as a window (or the sound's echo) has.
SignalsHeld::SignalsHeld()
{
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous_);
}

SignalsHeld::~SignalsHeld()
{
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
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

void RemoveMarkedTemporary()
{
    if (gHasTemporary)
        ::unlink(gTemporaryPath);
}

} // namespace tonvera
