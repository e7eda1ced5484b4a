#include "SoundRecording.h"

#include "AudioOutput.h"
#include "Translation.h"

#include <dlfcn.h>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <string>

namespace tonvera::cli {

namespace {

std::string NoInput(const std::string &why)
{
    // TRANSLATORS: {1} is the sound library's reason, such as "Connection refused".
    return Substituted(_("no sound input: {1}"), {why});
}

} // namespace

struct SoundRecording::Library {
    decltype(&pa_simple_new) open;
    decltype(&pa_simple_read) read;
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
            throw AudioError(NoInput(Substituted(
                _("the sound server's client library cannot be loaded (Debian's package "
                  "libpulse0 has it): {1}"),
                {::dlerror()})));
        const auto find = [handle](const char *name) {
            void *function = ::dlsym(handle, name);
            if (!function)
                throw AudioError(NoInput(::dlerror()));
            return function;
        };
        return {reinterpret_cast<decltype(&pa_simple_new)>(find("pa_simple_new")),
                reinterpret_cast<decltype(&pa_simple_read)>(find("pa_simple_read")),
                reinterpret_cast<decltype(&pa_simple_free)>(find("pa_simple_free")),
                reinterpret_cast<decltype(&pa_strerror)>(find("pa_strerror"))};
    }
};

SoundRecording::SoundRecording(int sampleRate, const char *streamName) : library_(Library::Get())
{
    pa_sample_spec format{};
    format.format = PA_SAMPLE_S16LE;
    format.rate = std::uint32_t(sampleRate);
    format.channels = 1;
    int error = 0;
    stream_ = library_.open(nullptr, "tonvera-cli", PA_STREAM_RECORD, nullptr, streamName, &format,
                            nullptr, nullptr, &error);
    if (!stream_)
        throw AudioError(NoInput(library_.describe(error)));
}

SoundRecording::~SoundRecording()
{
    library_.close(static_cast<pa_simple *>(stream_));
}

void SoundRecording::Read(std::vector<std::int16_t> &block)
{
    int error = 0;
    if (library_.read(static_cast<pa_simple *>(stream_), block.data(), block.size() * 2, &error) <
        0)
        throw AudioError(NoInput(library_.describe(error)));
}

} // namespace tonvera::cli
