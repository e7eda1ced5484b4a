#include "SoundRecording.h"

#include "AudioOutput.h"
#include "PulseSimple.h"
#include "Translation.h"

#include <string>

namespace tonvera {

namespace {

std::string NoInput(const std::string &why)
{
    // TRANSLATORS: {1} is the sound library's reason, such as "Connection refused".
    return Substituted(_("no sound input: {1}"), {why});
}

const PulseSimple &Loaded()
{
    try {
        return PulseSimple::Get();
    } catch (const PulseMissing &missing) {
        throw AudioError(NoInput(missing.what()));
    }
}

} // namespace

SoundRecording::SoundRecording(int sampleRate, const char *streamName) : library_(Loaded())
{
    pa_sample_spec format{};
    format.format = PA_SAMPLE_S16LE;
    format.rate = std::uint32_t(sampleRate);
    format.channels = 1;
    int error = 0;
    stream_ = library_.open(nullptr, ClientName(), PA_STREAM_RECORD, nullptr, streamName, &format,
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

} // namespace tonvera
