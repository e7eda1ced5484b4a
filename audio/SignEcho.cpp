#include "SignEcho.h"

#include <utility>

namespace tonvera {

void StreamClock::Report(TimePoint now, std::int64_t written, std::chrono::microseconds latency)
{
    known_ = true;
    written_ = written;
    endHeard_ = now + latency;
}

StreamClock::TimePoint StreamClock::HeardAt(std::int64_t sample) const
{
    return endHeard_ - std::chrono::microseconds((written_ - sample) * 1'000'000 / sampleRate_);
}

SignEcho::SignEcho(int sampleRate, Show show)
    : show_(std::move(show)), clock_(sampleRate), thread_([this] { Run(); })
{
}

SignEcho::~SignEcho()
{
    {
        const std::lock_guard lock(mutex_);
        waiting_.clear(); // after a failure: these were never heard
        finishing_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void SignEcho::Add(std::int64_t sample, std::string shown)
{
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back({sample, std::move(shown)});
    }
    changed_.notify_all();
}

void SignEcho::Report(std::int64_t written, std::chrono::microseconds latency)
{
    {
        const std::lock_guard lock(mutex_);
        clock_.Report(std::chrono::steady_clock::now(), written, latency);
    }
    changed_.notify_all();
}

void SignEcho::Finish()
{
    {
        const std::lock_guard lock(mutex_);
        finishing_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SignEcho::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        if (waiting_.empty()) {
            if (finishing_)
                return;
            changed_.wait(lock);
            continue;
        }
        // Once the stream has ended everything has been heard; until the
        // first report nothing is known.
        if (!finishing_) {
            if (!clock_.Known()) {
                changed_.wait(lock);
                continue;
            }
            const auto heard = clock_.HeardAt(waiting_.front().sample);
            if (std::chrono::steady_clock::now() < heard) {
                // A new report or a new sign wakes it to look again.
                changed_.wait_until(lock, heard);
                continue;
            }
        }
        const std::string shown = std::move(waiting_.front().shown);
        waiting_.pop_front();
        lock.unlock();
        show_(shown);
        lock.lock();
    }
}

} // namespace tonvera
