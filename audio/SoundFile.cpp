#include "SoundFile.h"

#include "Translation.h"

#include "Capitals.h"
#include "Errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sndfile.h>
#include <utility>

namespace tonvera {

namespace {

constexpr std::size_t kBlockSamples = 1 << 16;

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

// Set before the first sample. libsndfile takes a compression level from 0
// (best) to 1 (smallest); for MP3 at an average bitrate it maps to the
// bitrate the rate's MPEG version allows (8 to 64 kbit/s at 11025).
int Quality(SoundFormat format, int sampleRate, const EncoderSettings &encoder)
{
    return encoder.quality >= 0                                ? encoder.quality
           : format == SoundFormat::Mp3 && sampleRate >= 32000 ? 0
                                                               : 1;
}

void Configure(SNDFILE *file, SoundFormat format, int sampleRate, const EncoderSettings &encoder)
{
    double compression = 1.0 - Quality(format, sampleRate, encoder) / 10.0;
    switch (format) {
    case SoundFormat::Ogg:
        sf_command(file, SFC_SET_COMPRESSION_LEVEL, &compression, sizeof compression);
        break;
    case SoundFormat::Flac:
        if (encoder.flacLevel >= 0) {
            compression = encoder.flacLevel / 8.0;
            sf_command(file, SFC_SET_COMPRESSION_LEVEL, &compression, sizeof compression);
        }
        break;
    case SoundFormat::Mp3:
    case SoundFormat::Wav:
        break;
    }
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
    std::string extension;
    for (const char c : name.substr(dot + 1))
        extension += Capital(c);
    if (extension == "WAV")
        return SoundFormat::Wav;
    if (extension == "FLAC")
        return SoundFormat::Flac;
    if (extension == "OGG" || extension == "OGA")
        return SoundFormat::Ogg;
    if (extension == "MP3")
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
    return format == SoundFormat::Wav || format == SoundFormat::Mp3 || sf_format_check(&info) != 0;
}

SoundFileWriter::SoundFileWriter(int fd, std::string name, SoundFormat format, int sampleRate,
                                 const EncoderSettings &encoder)
    : name_(std::move(name)), format_(format), io_(fd)
{
    block_.reserve(kBlockSamples);
    if (format == SoundFormat::Mp3) {
        mp3_.emplace(fd, sampleRate, Quality(format, sampleRate, encoder));
        return;
    }
    SF_INFO info = Info(format, sampleRate);
    file_ = io_.OpenForWriting(info);
    if (!file_ || io_.Error() != 0)
        Fail(io_.Error() != 0 ? N_("Cannot write file {1}: {2}")
                              : N_("Cannot create file {1}: {2}"));
    Configure(file_.get(), format, sampleRate, encoder);
}

void SoundFileWriter::Finish()
{
    Write(block_.data(), std::int64_t(block_.size()));
    block_.clear();
    if (mp3_) {
        if (const int error = mp3_->Finish())
            FailWith(error);
        return;
    }
    // Closing writes the last frames and, for FLAC, the header again.
    if (sf_close(file_.release()) != SF_ERR_NO_ERROR || io_.Error() != 0)
        Fail(N_("Cannot write file {1}: {2}"));
}

void SoundFileWriter::Tone(const KeyedTone &tone)
{
    Add(tone.samples.data(), std::int64_t(tone.samples.size()));
}

void SoundFileWriter::Pause(std::int64_t samples)
{
    static const std::vector<std::int16_t> silence(kBlockSamples);
    for (; samples > 0; samples -= std::int64_t(kBlockSamples))
        Add(silence.data(), std::min(samples, std::int64_t(kBlockSamples)));
}

void SoundFileWriter::Add(const std::int16_t *samples, std::int64_t count)
{
    while (count > 0) {
        const auto room = std::int64_t(kBlockSamples - block_.size());
        const std::int64_t taken = std::min(count, room);
        block_.insert(block_.end(), samples, samples + taken);
        samples += taken;
        count -= taken;
        if (block_.size() == kBlockSamples) {
            Write(block_.data(), std::int64_t(block_.size()));
            block_.clear();
        }
    }
}

void SoundFileWriter::Write(const std::int16_t *samples, std::int64_t count)
{
    if (mp3_) {
        if (const int error = mp3_->Encode(samples, count))
            FailWith(error);
        return;
    }
    if (sf_write_short(file_.get(), samples, count) != count ||
        sf_error(file_.get()) != SF_ERR_NO_ERROR || io_.Error() != 0)
        Fail(N_("Cannot write file {1}: {2}"));
}

// The system's reason when a write failed, else the encoder's failure in
// our words.
void SoundFileWriter::Fail(const char *pattern)
{
    const std::string reason = io_.Error() != 0
                                   ? std::string(std::strerror(io_.Error()))
                                   : Substituted(_("the {1} encoder failed"), {Extension(format_)});
    throw FileError(Substituted(_(pattern), {name_, reason}));
}

void SoundFileWriter::FailWith(int error)
{
    const std::string reason = error != Mp3Encoder::kEncoderFailed
                                   ? std::string(std::strerror(error))
                                   : Substituted(_("the {1} encoder failed"), {Extension(format_)});
    throw FileError(Substituted(_("Cannot write file {1}: {2}"), {name_, reason}));
}

} // namespace tonvera
