#pragma once

// Text to sound: MorseKeyer turns each Windows-1251 character into tone and
// pause segments, and the samples stream into a 16-bit mono WAV file.
// Segments of the same length and gain have the same samples, so each
// distinct tone is turned into bytes once per writer and every pause points
// into one block of zeros;
// the writer gathers references to them and hands four megabytes at a time
// to the system in one gathered write. Memory stays the same however long
// the text is.

#include "Keying.h"
#include "MorseKeyer.h"
#include "WaveHeader.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/uio.h>

namespace tonvera {

class MorseWaveWriter : private SegmentSink {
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

    // Keys one character as MorseKeyer does. Throws FileError.
    void KeyCharacter(char c) { keyer_.Key(c, *this); }

    // Writes what is buffered; for a file the writer created, sets the
    // header's sizes to the real data and closes it. Throws FileError; the
    // file is closed either way.
    void Finish();

    std::uint64_t DataBytes() const { return dataBytes_; }

private:
    MorseWaveWriter(const KeyingSettings &settings, std::string name);
    void Tone(const KeyedTone &tone) override;
    void Pause(std::int64_t samples) override;
    void Append(const unsigned char *bytes, std::size_t count);
    void Flush();
    void WriteAll(iovec *pieces, int count);
    void WriteHeader();
    void CloseFile();
    [[noreturn]] void Fail(const char *what);
    [[noreturn]] void Fail(const char *what, const char *reason);

    std::string name_; // as shown in error messages
    MorseKeyer keyer_; // validates the settings before anything is computed
    int fd_ = -1;
    bool ownsFile_ = true; // created here, so closed and its header patched here
    bool failed_ = false;
    TWaveHeader header_;
    std::uint64_t dataBytes_ = 0;

    // Little-endian samples by tone id; a deque, as pending pieces point into them.
    std::deque<std::vector<unsigned char>> toneBytes_;

    std::vector<unsigned char> zeros_; // holds the longest pause of the run
    std::vector<iovec> pending_;       // pieces not yet written, in file order
    std::size_t pendingBytes_ = 0;
};

// Renders a whole text into a new file at path.
void RenderText(std::string_view text, const std::filesystem::path &path,
                const KeyingSettings &settings);

} // namespace tonvera
