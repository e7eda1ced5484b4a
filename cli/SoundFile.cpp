#include "SoundFile.h"

#include "Options.h"

#include "Errors.h"

#include <algorithm>
#include <cstring>
#include <sndfile.h>
#include <utility>

namespace tonvera::cli {

namespace {

constexpr std::size_t kZeroBlock = 1 << 16; // samples of silence written at a time

int SndfileFormat(SoundFormat format)
{
    switch (format) {
    case SoundFormat::Flac:
        return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case SoundFormat::Ogg:
        return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case SoundFormat::Mp3:
        return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    case SoundFormat::Wav:
        break;
    }
    return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
}

SF_INFO Info(SoundFormat format, int sampleRate)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SndfileFormat(format);
    return info;
}

} // namespace

std::optional<SoundFormat> FormatOfName(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || name.find('/', dot) != std::string_view::npos)
        return std::nullopt;
    const std::string extension = Lowercase(name.substr(dot + 1));
    if (extension == "wav")
        return SoundFormat::Wav;
    if (extension == "flac")
        return SoundFormat::Flac;
    if (extension == "ogg" || extension == "oga")
        return SoundFormat::Ogg;
    if (extension == "mp3")
        return SoundFormat::Mp3;
    return std::nullopt;
}

std::string_view Extension(SoundFormat format)
{
    switch (format) {
    case SoundFormat::Flac:
        return "flac";
    case SoundFormat::Ogg:
        return "ogg";
    case SoundFormat::Mp3:
        return "mp3";
    case SoundFormat::Wav:
        break;
    }
    return "wav";
}

bool CanWrite(SoundFormat format)
{
    const SF_INFO info = Info(format, 44100);
    return format == SoundFormat::Wav || sf_format_check(&info) != 0;
}

SoundFileWriter::SoundFileWriter(int fd, std::string name, SoundFormat format,
                                 const KeyingSettings &settings)
    : name_(std::move(name)), format_(format), io_(fd), keyer_(settings),
      zeros_(std::min<std::size_t>(kZeroBlock, std::size_t(keyer_.LongestPause())))
{
    SF_INFO info = Info(format, settings.sampleRate);
    file_ = io_.OpenForWriting(info);
    if (!file_ || io_.Error() != 0)
        Fail(io_.Error() != 0 ? "Cannot write file" : "Cannot create file");
    keyer_.Start(*this);
}

SoundFileWriter::~SoundFileWriter()
{
    if (file_)
        sf_close(file_);
}

void SoundFileWriter::Finish()
{
    keyer_.Finish(*this);
    // Closing writes the last frames and, for FLAC, the header again.
    if (sf_close(std::exchange(file_, nullptr)) != SF_ERR_NO_ERROR || io_.Error() != 0)
        Fail("Cannot write file");
}

void SoundFileWriter::Tone(ToneKind tone)
{
    const std::vector<std::int16_t> &samples = keyer_.Samples(tone);
    Write(samples.data(), std::int64_t(samples.size()));
}

void SoundFileWriter::Pause(std::int64_t samples)
{
    while (samples > 0) {
        const std::int64_t count = std::min<std::int64_t>(samples, std::int64_t(zeros_.size()));
        Write(zeros_.data(), count);
        samples -= count;
    }
}

void SoundFileWriter::Write(const std::int16_t *samples, std::int64_t count)
{
    if (sf_write_short(file_, samples, count) != count || sf_error(file_) != SF_ERR_NO_ERROR ||
        io_.Error() != 0)
        Fail("Cannot write file");
}

// The system's reason when a write failed, else the encoder's failure in
// our words.
void SoundFileWriter::Fail(const char *what)
{
    const std::string reason = io_.Error() != 0
                                   ? std::strerror(io_.Error())
                                   : "the " + std::string(Extension(format_)) + " encoder failed";
    throw FileError(std::string(what) + " " + name_ + ": " + reason);
}

} // namespace tonvera::cli
