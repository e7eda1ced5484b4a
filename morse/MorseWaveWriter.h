#pragma once

// Text to sound: each Windows-1251 character is folded and looked up in the
// Morse table; its dots and dashes become tone segments, the gaps pause
// segments, and the samples stream into a 16-bit mono WAV file. Segments of
// the same length and gain have the same samples, so the two tones are
// computed once per writer and every pause points into one block of zeros;
// the writer gathers references to them and hands four megabytes at a time
// to the system in one gathered write. Memory stays the same however long
// the text is.

#include "Keying.h"
#include "WaveHeader.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/uio.h>

namespace tonvera {

class MorseWaveWriter {
public:
    // Creates the regular file (emptying one of that name) and writes a
    // header that declares 500 seconds; Finish sets the real sizes. A
    // symlink or a file that is not a regular one (a pipe, a device) is
    // refused without waiting for it. Throws std::invalid_argument for
    // settings that ValidateKeyingSettings refuses, FileError otherwise.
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

    // Keys one character: a blank is a long pause, a sign of the table its
    // pattern, anything else nothing. Throws FileError.
    void KeyCharacter(char c);

    // Writes what is buffered; for a file the writer created, sets the
    // header's sizes to the real data and closes it. Throws FileError; the
    // file is closed either way.
    void Finish();

    std::uint64_t DataBytes() const { return dataBytes_; }

private:
    MorseWaveWriter(const KeyingSettings &settings, std::string name);
    void Append(const unsigned char *bytes, std::size_t count);
    void AppendTone(const std::vector<unsigned char> &samples);
    void AppendPause(std::int64_t samples);
    void Flush();
    void WriteAll(iovec *pieces, int count);
    void WriteHeader();
    void CloseFile();
    [[noreturn]] void Fail(const char *what);
    [[noreturn]] void Fail(const char *what, const char *reason);

    std::string name_;        // as shown in error messages
    KeyingSettings settings_; // validated before anything is computed from it
    int fd_ = -1;
    bool ownsFile_ = true; // created here, so closed and its header patched here
    bool failed_ = false;
    TWaveHeader header_;
    std::uint64_t dataBytes_ = 0;

    std::vector<unsigned char> dotTone_;  // little-endian samples
    std::vector<unsigned char> dashTone_; // little-endian samples
    std::int64_t elementGap_;             // samples in the pause after an element
    std::int64_t signGap_;                // samples in the pause after a sign
    std::int64_t blankPause_;             // samples in the pause of a blank

    std::vector<unsigned char> zeros_; // holds the longest pause of the run
    std::vector<iovec> pending_;       // pieces not yet written, in file order
    std::size_t pendingBytes_ = 0;
};

// The bytes of sound that the writer produces for text, worked out from the
// segment lengths alone.
std::uint64_t KeyedDataBytes(std::string_view text, const KeyingSettings &settings);

// Renders a whole text into a new file at path.
void RenderText(std::string_view text, const std::filesystem::path &path,
                const KeyingSettings &settings);

} // namespace tonvera
