#pragma once

// The echo trainer keyed on a key: each word of a text (a sign, a group, a
// callsign) is heard at the trainer's speed, then the learner keys it back
// through the keyer with its sidetone; the reply is read as it is keyed and
// ends after a gap of two words at the keyer's speed, then is judged.
// Right, the next word comes faster; wrong, it is heard again slower
// (EchoTrainer). The command line and the window run the same loop, each
// with its own key and its own way of showing what happens.

#include "EchoTrainer.h"
#include "KeySource.h"
#include "KeyingLoop.h"
#include "MorseDecoder.h"

#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tonvera::keyinput {

struct EchoEvents {
    // The signs of a reply as they are read (Windows-1251).
    std::function<void(std::string_view piece)> read;
    // A reply judged: the item it answered (Windows-1251) and whether it
    // was right.
    std::function<void(const std::string &item, bool right)> answered;
    // Whether to end now (Ctrl-C, the window's «Done»).
    std::function<bool()> stop;
};

// Runs the echo over the words of sent (Windows-1251) until each was
// answered, the key's input ends, stop says so or nothing is keyed for
// stopAfter seconds after an item. A stop requested of stop ends an item
// being heard at once. Throws AudioError (no sound: the items cannot be
// heard), KeyInputError, std::out_of_range as the keyer does.
EchoTrainer RunEcho(KeySource &source, const KeyingLoopSettings &keying,
                    const decode::DecoderSettings &settings, const std::string &sent,
                    double stopAfter, const EchoEvents &events, std::stop_token stop = {});

// The line "Echo: 2 of 3 right, up to 22 WPM, keying began 0.45 s after
// the item (median)", in the user's language.
std::string EchoSummary(const EchoTrainer &trainer);

} // namespace tonvera::keyinput
