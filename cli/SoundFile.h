#pragma once

// Compressed sound files (FLAC, Ogg Vorbis, and MP3 where the installed
// libsndfile writes it) made from the same segments as the WAV file: every
// sample the WAV writer would write goes to libsndfile instead.

#include "MorseKeyer.h"
#include "SoundFileIo.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sf_private_tag;

namespace tonvera::cli {

enum class SoundFormat { Wav, Flac, Ogg, Mp3 };

// The format a file name's extension asks for, if it names one.
std::optional<SoundFormat> FormatOfName(std::string_view name);
std::string_view Extension(SoundFormat format);
// Whether the installed libsndfile can write the format (WAV always).
bool CanWrite(SoundFormat format);

class SoundFileWriter : private SegmentSink {
public:
    // Writes to fd, which stays the caller's; name is shown in errors.
    // Throws FileError, in the program's own words: libsndfile's texts are
    // not meant for users, and one of them goes to standard output.
    SoundFileWriter(int fd, std::string name, SoundFormat format, const KeyingSettings &settings);
    ~SoundFileWriter();

    SoundFileWriter(const SoundFileWriter &) = delete;
    SoundFileWriter &operator=(const SoundFileWriter &) = delete;

    void KeyCharacter(char c) { keyer_.Key(c, *this); }
    // Writes what is left and completes the file; every write up to the
    // last one decides whether it succeeds. Throws FileError.
    void Finish();

private:
    void Tone(ToneKind tone) override;
    void Pause(std::int64_t samples) override;
    void Write(const std::int16_t *samples, std::int64_t count);
    [[noreturn]] void Fail(const char *what);

    std::string name_;
    SoundFormat format_;
    DescriptorIo io_;
    MorseKeyer keyer_;
    sf_private_tag *file_ = nullptr; // libsndfile's SNDFILE
    std::vector<std::int16_t> zeros_;
};

} // namespace tonvera::cli
