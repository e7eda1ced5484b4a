#include "RemovedOnSignal.h"

#include <cstring>
#include <unistd.h>

namespace tonvera {

namespace {

char gTemporaryPath[kMaxTemporaryPath];
volatile std::sig_atomic_t gHasTemporary = 0;

} // namespace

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

void RemoveMarkedTemporary()
{
    if (gHasTemporary)
        ::unlink(gTemporaryPath);
}

} // namespace tonvera
