#pragma once

// An echo of the signs played: each appears when its first sample is heard,
// not when it is keyed (which runs ahead by everything the sound server
// holds). The player tells where each sign starts in the stream as it keys
// it, and after each write where the stream stands: the samples written so
// far and the latency the server reports, that is, when the last of them
// will be heard. A thread shows each sign at the moment that clock gives
// its first sample, through a function the program gives (a terminal's
// write, a window's queued call).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace tonvera {

// When a sample of the stream is heard, from the stream's latest report.
class StreamClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    explicit StreamClock(int sampleRate) : sampleRate_(sampleRate) {}

    // At time now, written samples had gone to the server, the last of them
    // to be heard after latency.
    void Report(TimePoint now, std::int64_t written, std::chrono::microseconds latency);
    bool Known() const { return known_; }
    TimePoint HeardAt(std::int64_t sample) const;

private:
    int sampleRate_;
    bool known_ = false;
    TimePoint endHeard_{}; // when the stream's end, sample written_, is heard
    std::int64_t written_ = 0;
};

class SignEcho {
public:
    // show runs on the echo's own thread, one sign at a time.
    using Show = std::function<void(const std::string &shown)>;
    SignEcho(int sampleRate, Show show);
    // Stops the thread; signs still waiting (after a failure) are dropped.
    ~SignEcho();

    SignEcho(const SignEcho &) = delete;
    SignEcho &operator=(const SignEcho &) = delete;

    // shown (in the encoding show wants) starts at this sample of the stream.
    void Add(std::int64_t sample, std::string shown);
    // The stream's state right after a write.
    void Report(std::int64_t written, std::chrono::microseconds latency);
    // Shows what is still waiting once the stream has been heard to its
    // end (call it after the drain) and returns when every sign is shown.
    void Finish();

private:
    struct Sign {
        std::int64_t sample;
        std::string shown;
    };

    void Run();

    Show show_;
    std::mutex mutex_;
    std::condition_variable changed_;
    StreamClock clock_;
    std::deque<Sign> waiting_;
    bool finishing_ = false;
    std::thread thread_; // last: starts once the rest is set up
};

} // namespace tonvera
