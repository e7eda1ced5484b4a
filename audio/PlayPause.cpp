#include "PlayPause.h"

namespace tonvera {

void PlayPause::Pause()
{
    const std::lock_guard lock(mutex_);
    paused_ = true;
}

void PlayPause::Resume()
{
    {
        const std::lock_guard lock(mutex_);
        paused_ = false;
    }
    changed_.notify_all();
}

bool PlayPause::Paused() const
{
    const std::lock_guard lock(mutex_);
    return paused_;
}

bool PlayPause::Holding() const
{
    const std::lock_guard lock(mutex_);
    return holding_;
}

void PlayPause::WaitWhilePaused(std::stop_token stop)
{
    std::unique_lock lock(mutex_);
    holding_ = true;
    changed_.wait(lock, stop, [this] { return !paused_; });
    holding_ = false;
}

} // namespace tonvera
