#pragma once

// A MIDI key adapter's notes as contacts: C sharp is the dit paddle, D the
// dah paddle and C a straight key, in any octave (61, 62 and 60 about the
// middle); note on closes, note off (or note on at velocity 0) opens.
// Running status, real-time bytes between a message's bytes and system
// exclusive messages are read as MIDI has them.

#include "KeySource.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tonvera::keyinput {

std::optional<keyer::Contact> ContactOfNote(int note);

class MidiKeyParser {
public:
    void Push(std::uint8_t byte, std::vector<keyer::ContactChange> &changes);

private:
    std::uint8_t status_ = 0; // the running status, 0 for none
    std::uint8_t data_[2]{};
    int count_ = 0;
    bool exclusive_ = false;
};

// The path of a MIDI port: port names a raw MIDI device or file when it
// holds a "/", else a card of /proc/asound/cards (under asound) whose name
// holds it, case aside; empty, the first card with a MIDI port. Throws
// KeyInputError when none is found.
std::string MidiPortPath(std::string_view port, const std::string &asound = "/proc/asound",
                         const std::string &devices = "/dev/snd");

std::unique_ptr<KeySource> OpenMidiKeys(const std::string &path);

} // namespace tonvera::keyinput
