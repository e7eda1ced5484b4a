#pragma once

// Where a key's or paddle's contacts are read from: "serial:PATH" (a
// serial port's modem lines), "midi" (the first MIDI port), "midi:PORT"
// (a MIDI port by a word of its name, or a raw MIDI device or any file or
// FIFO by its path).

#include "Keyer.h"

#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace tonvera::keyinput {

// The key cannot be opened or read; the message says why, in the user's
// words.
class KeyInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class KeySource {
public:
    virtual ~KeySource() = default;
    // Appends what the contacts did since the last call, without waiting.
    // False once the source has ended (a file or FIFO read to its end).
    // Throws KeyInputError.
    virtual bool Read(std::vector<keyer::ContactChange> &changes) = 0;
};

// Throws KeyInputError, and std::invalid_argument for a name of neither
// kind (a usage error).
std::unique_ptr<KeySource> OpenKeySource(std::string_view name);

} // namespace tonvera::keyinput
