#include "AudioOutput.h"

#include "Translation.h"

#include <dlfcn.h>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <string>

namespace tonvera::cli {

namespace {

// Little is buffered ahead, so Ctrl-C silences the sound at once.
constexpr double kBufferedSeconds = 0.5;

std::string NoAudio(const std::string &why)
{
    // TRANSLATORS: {1} is the sound library's reason, such as "Connection refused".
    return Substituted(_("no audio output: {1}"), {why});
}

} // namespace

// The functions of libpulse-simple, looked up once.
struct AudioOutput::Library {
    decltype(&pa_simple_new) open;
    decltype(&pa_simple_write) write;
    decltype(&pa_simple_drain) drain;
    decltype(&pa_simple_get_latency) latency;
    decltype(&pa_simple_free) close;
    decltype(&pa_strerror) describe;

    static const Library &Get()
    {
        static const Library library = Load();
        return library;
    }

private:
    static Library Load()
    {
        void *handle = ::dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            // The package is only recommended, so this is what a user meets
            // without it; the loader's own words follow for the rare other cause.
            throw AudioError(NoAudio(Substituted(
                _("the sound server's client library cannot be loaded (Debian's package "
                  "libpulse0 has it): {1}"),
                {::dlerror()})));
        const auto find = [handle](const char *name) {
            void *function = ::dlsym(handle, name);
            if (!function)
                throw AudioError(NoAudio(::dlerror()));
            return function;
        };
        return {reinterpret_cast<decltype(&pa_simple_new)>(find("pa_simple_new")),
                reinterpret_cast<decltype(&pa_simple_write)>(find("pa_simple_write")),
                reinterpret_cast<decltype(&pa_simple_drain)>(find("pa_simple_drain")),
                reinterpret_cast<decltype(&pa_simple_get_latency)>(find("pa_simple_get_latency")),
                reinterpret_cast<decltype(&pa_simple_free)>(find("pa_simple_free")),
                reinterpret_cast<decltype(&pa_strerror)>(find("pa_strerror"))};
    }
};

AudioOutput::AudioOutput(int sampleRate, const char *streamName) : library_(Library::Get())
{
    pa_sample_spec format{};
    format.format = PA_SAMPLE_S16LE;
    format.rate = std::uint32_t(sampleRate);
    format.channels = 1;
    pa_buffer_attr buffer{};
    buffer.maxlength = std::uint32_t(-1);
    buffer.tlength = std::uint32_t(sampleRate * kBufferedSeconds) * 2;
    buffer.prebuf = std::uint32_t(-1);
    buffer.minreq = std::uint32_t(-1);
    buffer.fragsize = std::uint32_t(-1);
    int error = 0;
    stream_ = library_.open(nullptr, "tonvera-cli", PA_STREAM_PLAYBACK, nullptr, streamName,
                            &format, nullptr, &buffer, &error);
    if (!stream_)
        throw AudioError(NoAudio(library_.describe(error)));
}

AudioOutput::~AudioOutput()
{
    library_.close(static_cast<pa_simple *>(stream_));
}

void AudioOutput::Write(const std::int16_t *samples, std::size_t count)
{
    int error = 0;
    if (library_.write(static_cast<pa_simple *>(stream_), samples, count * 2, &error) < 0)
        throw AudioError(NoAudio(library_.describe(error)));
}

void AudioOutput::Drain()
{
    int error = 0;
    if (library_.drain(static_cast<pa_simple *>(stream_), &error) < 0)
        throw AudioError(NoAudio(library_.describe(error)));
}

std::chrono::microseconds AudioOutput::Latency()
{
    int error = 0;
    const pa_usec_t latency = library_.latency(static_cast<pa_simple *>(stream_), &error);
    if (latency == pa_usec_t(-1))
        throw AudioError(NoAudio(library_.describe(error)));
    return std::chrono::microseconds(latency);
}

} // namespace tonvera::cli
