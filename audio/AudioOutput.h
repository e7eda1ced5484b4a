#pragma once

// The system's sound, through libpulse's simple API: PulseAudio, or
// PipeWire's PulseAudio service. The library is loaded only when something
// is played, so a program that plays nothing pays nothing for it. Write and
// Drain block: a window calls them from a thread of its own.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace tonvera {

struct PulseSimple;

// No sound server or device; the message says why.
class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AudioOutput {
public:
    // A mono 16-bit stream at sampleRate, the server holding about
    // bufferedSeconds ahead: little, so that Ctrl-C silences the sound at
    // once, and less still for a sidetone heard as the key is pressed.
    // Throws AudioError.
    AudioOutput(int sampleRate, const char *streamName, double bufferedSeconds = 0.5);
    ~AudioOutput();

    AudioOutput(const AudioOutput &) = delete;
    AudioOutput &operator=(const AudioOutput &) = delete;

    // Returns once the server has taken the samples, which it plays within
    // about a tenth of a second. Throws AudioError.
    void Write(const std::int16_t *samples, std::size_t count);
    // Returns once everything written has been heard. Throws AudioError.
    void Drain();
    // How long until the last sample written is heard, as the sound server
    // reports it: what the stream holds plus the device's latency. Throws
    // AudioError.
    std::chrono::microseconds Latency();

private:
    const PulseSimple &library_;
    void *stream_ = nullptr;
};

} // namespace tonvera
