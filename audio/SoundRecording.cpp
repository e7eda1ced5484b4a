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

} // namespace

SoundRecording::SoundRecording(int sampleRate, const char *streamName)
    : library_(LoadedPulse(NoInput)),
      stream_(OpenMonoStream(library_, PA_STREAM_RECORD, sampleRate, streamName, nullptr, NoInput))
{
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
