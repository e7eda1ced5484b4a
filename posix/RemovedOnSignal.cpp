#include "RemovedOnSignal.h"

#include <atomic>
#include <cstring>
#include <pthread.h>
#include <unistd.h>

namespace tonvera {

namespace {

// Taken by one thread at a time without a lock, which a handler could never
// wait for; marked once the path is whole, so a handler reads no half.
struct Mark {
    std::atomic<bool> taken{false};
    std::atomic<bool> marked{false};
    char path[kMaxTemporaryPath];
};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler reads the marks");

Mark gMarks[kMarkedTemporaries];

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

int RemoveOnSignal(const char *path)
{
    for (int i = 0; i < kMarkedTemporaries; ++i) {
        Mark &mark = gMarks[i];
        bool expected = false;
        if (!mark.taken.compare_exchange_strong(expected, true))
            continue;
        std::strncpy(mark.path, path, sizeof mark.path - 1);
        mark.path[sizeof mark.path - 1] = '\0';
        mark.marked.store(true);
        return i;
    }
    return -1;
}

void KeepOnSignal(int mark)
{
    if (mark < 0 || mark >= kMarkedTemporaries)
        return;
    gMarks[mark].marked.store(false);
    gMarks[mark].taken.store(false);
}

void RemoveMarkedTemporaries()
{
    for (Mark &mark : gMarks)
        if (mark.marked.load())
            ::unlink(mark.path);
}

} // namespace tonvera
