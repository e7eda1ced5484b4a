#include "AudioOutput.h"

#include "PulseSimple.h"
#include "Translation.h"

#include <string>

namespace tonvera {

namespace {

std::string NoAudio(const std::string &why)
{
    // TRANSLATORS: {1} is the sound library's reason, such as "Connection refused".
    return Substituted(_("no audio output: {1}"), {why});
}

} // namespace

AudioOutput::AudioOutput(int sampleRate, const char *streamName, double bufferedSeconds)
    : library_(LoadedPulse(NoAudio))
{
    pa_buffer_attr buffer{};
    buffer.maxlength = std::uint32_t(-1);
    buffer.tlength = std::uint32_t(sampleRate * bufferedSeconds) * 2;
    buffer.prebuf = std::uint32_t(-1);
    buffer.minreq = std::uint32_t(-1);
    buffer.fragsize = std::uint32_t(-1);
    stream_ =
        OpenMonoStream(library_, PA_STREAM_PLAYBACK, sampleRate, streamName, &buffer, NoAudio);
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

} // namespace tonvera
