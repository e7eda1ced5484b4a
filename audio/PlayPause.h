#pragma once

// A pause of a sound being played, asked from any thread (a window's): the
// player hands the server nothing more until it is resumed or stopped, so
// the sound goes on from the very sample it held at, nothing lost or heard
// twice. What the server already holds (under half a second) is heard out.

#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace tonvera {

class PlayPause {
public:
    void Pause();
    void Resume();
    bool Paused() const;
    // Whether a player is holding in WaitWhilePaused now.
    bool Holding() const;

    // The player's side: returns once not paused, or once stop is requested.
    void WaitWhilePaused(std::stop_token stop);

private:
    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    bool paused_ = false;
    bool holding_ = false;
};

} // namespace tonvera
