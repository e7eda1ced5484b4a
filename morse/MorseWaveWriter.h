#pragma once

// Text to sound: MorseKeyer turns each Windows-1251 character into tone and
// pause segments, and a WaveSink streams them into a 16-bit mono WAV file.

#include "Keying.h"
#include "MorseKeyer.h"
#include "WaveSink.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tonvera {

class MorseWaveWriter {
public:
    // Creates the regular file (emptying one of that name) and writes a
    // header that declares 500 seconds; Finish sets the real sizes. A
    // symlink or a file that is not a regular one (a pipe, a device) is
    // refused without waiting for it. Throws std::invalid_argument for
    // settings that MorseKeyer refuses, FileError otherwise.
    MorseWaveWriter(std::filesystem::path path, const KeyingSettings &settings);
    // Streams to fd, which stays the caller's: the header declares dataBytes
    // (KeyedDataBytes of the whole text) from the first byte, so nothing
    // needs to seek and a pipe gets the same bytes as a file. name is the
    // file's name in error messages.
    MorseWaveWriter(int fd, std::string name, const KeyingSettings &settings,
                    std::uint64_t dataBytes);
    // Closes a file that Finish did not close, keeping what was written.
    ~MorseWaveWriter();

    MorseWaveWriter(const MorseWaveWriter &) = delete;
    MorseWaveWriter &operator=(const MorseWaveWriter &) = delete;

    // Keys one character as MorseKeyer does. Throws FileError.
    void KeyCharacter(char c);

    // Writes what is buffered; for a file the writer created, sets the
    // header's sizes to the real data and closes it. Throws FileError; the
    // file is closed either way.
    void Finish();

    std::uint64_t DataBytes() const { return sink_->DataBytes(); }

private:
    explicit MorseWaveWriter(const KeyingSettings &settings);
    // Runs step; on a FileError closes a file the writer created and
    // rethrows.
    template <typename Step> void Guarded(Step step);
    void CloseFile();
    [[noreturn]] void Fail(const char *what, const char *reason);

    std::string name_; // as shown in error messages
    MorseKeyer keyer_; // validates the settings before anything is computed
    std::int32_t sampleRate_;
    int fd_ = -1;
    bool ownsFile_ = true; // created here, so closed and its header patched here
    bool failed_ = false;
    std::optional<WaveSink> sink_;
};

// Renders a whole text into a new file at path.
void RenderText(std::string_view text, const std::filesystem::path &path,
                const KeyingSettings &settings);

} // namespace tonvera
