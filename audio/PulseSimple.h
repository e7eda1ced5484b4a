#pragma once

// libpulse's simple API (PulseAudio, or PipeWire's PulseAudio service),
// loaded on first use, so that only the commands that play or record pay
// for it at start-up. Playing and recording share the one library.

#include <pulse/error.h>
#include <pulse/simple.h>

#include <stdexcept>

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

// The name the sound server shows for this program's streams: the one it
// runs as (tonvera-cli, or a window's own), so each front end is told apart.
const char *ClientName();

} // namespace tonvera
