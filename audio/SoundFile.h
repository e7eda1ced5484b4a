#pragma once

// Compressed sound files: FLAC and Ogg Vorbis through libsndfile, MP3
// through LAME. Every sample the WAV writer would write goes to the encoder
// instead.

#include "Mp3Encoder.h"
#include "SoundFileIo.h"
#include "SoundSink.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

enum class SoundFormat { Wav, Flac, Ogg, Mp3 };

// The format a file name's extension asks for, if it names one.
std::optional<SoundFormat> FormatOfName(std::string_view name);
std::string_view Extension(SoundFormat format);
// Whether the format can be written (WAV and MP3 always; FLAC and Ogg
// Vorbis where the installed libsndfile writes them).
bool CanWrite(SoundFormat format);

// How the encoders trade size for fidelity. A Morse lesson is one tone and
// silence, so the lossy formats default to little: quality 1 of 0-10, MP3
// at an average bitrate (about 14 kbit/s at 11025 samples per second) and
// Ogg Vorbis alike; MP3 at 32000 samples per second and more defaults to 0,
// as MPEG-1 takes no less than 32 kbit/s, already ample for a tone.
struct EncoderSettings {
    int quality = -1;   // Ogg Vorbis and MP3: 0 (smallest) to 10 (best); -1: the default
    int flacLevel = -1; // FLAC: 0 (fastest) to 8 (smallest); -1: libsndfile's (5)
};

class SoundFileWriter final : public SoundSink {
public:
    // Writes to fd, which stays the caller's; name is shown in errors.
    // Throws FileError, in the program's own words: libsndfile's texts are
    // not meant for users, and one of them goes to standard output.
    SoundFileWriter(int fd, std::string name, SoundFormat format, int sampleRate,
                    const EncoderSettings &encoder = {});

    SoundFileWriter(const SoundFileWriter &) = delete;
    SoundFileWriter &operator=(const SoundFileWriter &) = delete;

    void Tone(const KeyedTone &tone) override;
    void Pause(std::int64_t samples) override;
    void Samples(std::span<const std::int16_t> samples) override
    {
        Add(samples.data(), std::int64_t(samples.size()));
    }
    // Writes what is left and completes the file; every write up to the
    // last one decides whether it succeeds. Throws FileError.
    void Finish();

private:
    void Add(const std::int16_t *samples, std::int64_t count);
    void Write(const std::int16_t *samples, std::int64_t count);
    // pattern: a marked "... {1}: {2}", given the file's name and the reason.
    [[noreturn]] void Fail(const char *pattern);
    // MP3 frames were not written: error is Mp3Encoder's.
    [[noreturn]] void FailWith(int error);

    std::string name_;
    SoundFormat format_;
    DescriptorIo io_;
    SoundFileHandle file_;          // FLAC and Ogg Vorbis
    std::optional<Mp3Encoder> mp3_; // MP3
    // The encoders cost less fed in large blocks than a tone at a time.
    std::vector<std::int16_t> block_;
};

} // namespace tonvera
