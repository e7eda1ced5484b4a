#include "PulseSimple.h"

#include "AudioOutput.h"
#include "Translation.h"

#include <cerrno>
#include <cstdint>
#include <dlfcn.h>

namespace tonvera {

namespace {

PulseSimple Load()
{
    void *handle = ::dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        // The package is only recommended, so this is what a user meets
        // without it; the loader's own words follow for the rare other cause.
        throw PulseMissing(Substituted(_("the sound server's client library cannot be loaded "
                                         "(Debian's package libpulse0 has it): {1}"),
                                       {::dlerror()}));
    const auto find = [handle](const char *name) {
        void *function = ::dlsym(handle, name);
        if (!function)
            throw PulseMissing(::dlerror());
        return function;
    };
    return {reinterpret_cast<decltype(&pa_simple_new)>(find("pa_simple_new")),
            reinterpret_cast<decltype(&pa_simple_read)>(find("pa_simple_read")),
            reinterpret_cast<decltype(&pa_simple_write)>(find("pa_simple_write")),
            reinterpret_cast<decltype(&pa_simple_drain)>(find("pa_simple_drain")),
            reinterpret_cast<decltype(&pa_simple_get_latency)>(find("pa_simple_get_latency")),
            reinterpret_cast<decltype(&pa_simple_free)>(find("pa_simple_free")),
            reinterpret_cast<decltype(&pa_strerror)>(find("pa_strerror"))};
}

} // namespace

const PulseSimple &PulseSimple::Get()
{
    static const PulseSimple library = Load();
    return library;
}

const PulseSimple &LoadedPulse(PulseFailure failure)
{
    try {
        return PulseSimple::Get();
    } catch (const PulseMissing &missing) {
        throw AudioError(failure(missing.what()));
    }
}

pa_simple *OpenMonoStream(const PulseSimple &library, pa_stream_direction_t direction,
                          int sampleRate, const char *streamName, const pa_buffer_attr *buffer,
                          PulseFailure failure)
{
    pa_sample_spec format{};
    format.format = PA_SAMPLE_S16LE;
    format.rate = std::uint32_t(sampleRate);
    format.channels = 1;
    int error = 0;
    pa_simple *stream = library.open(nullptr, program_invocation_short_name, direction, nullptr,
                                     streamName, &format, nullptr, buffer, &error);
    if (!stream)
        throw AudioError(failure(library.describe(error)));
    return stream;
}

} // namespace tonvera
