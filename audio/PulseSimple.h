#pragma once

// libpulse's simple API (PulseAudio, or PipeWire's PulseAudio service),
// loaded on first use, so that only a program that plays or records pays
// for it at start-up. Playing and recording share the one library.

#include <pulse/error.h>
#include <pulse/simple.h>

#include <stdexcept>
#include <string>

namespace tonvera {

// The library cannot be loaded; what() says why, in the user's words.
class PulseMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PulseSimple {
    decltype(&pa_simple_new) open;
    decltype(&pa_simple_read) read;
    decltype(&pa_simple_write) write;
    decltype(&pa_simple_drain) drain;
    decltype(&pa_simple_get_latency) latency;
    decltype(&pa_simple_free) close;
    decltype(&pa_strerror) describe;

    // Throws PulseMissing.
    static const PulseSimple &Get();
};

// How a stream's failure is worded, given the library's reason ("no audio
// output: {1}" and the like).
using PulseFailure = std::string (*)(const std::string &why);

// The library; AudioError, worded by failure, when it cannot be loaded.
const PulseSimple &LoadedPulse(PulseFailure failure);

// A mono 16-bit stream at sampleRate in direction, with the server's
// defaults where buffer is null, under the name the program runs as
// (tonvera-cli, or a window's own), so each front end is told apart.
// Throws AudioError worded by failure.
pa_simple *OpenMonoStream(const PulseSimple &library, pa_stream_direction_t direction,
                          int sampleRate, const char *streamName, const pa_buffer_attr *buffer,
                          PulseFailure failure);

} // namespace tonvera
