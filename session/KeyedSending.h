#pragma once

// Sending keyed on a key or paddle, judged with no sound on the way: the
// key's changes go straight to the decoder's element reader, so each sign
// is read as soon as its gap is long enough, and to the timing measured
// against the text sent.

#include "ElementReader.h"
#include "MorseDecoder.h"
#include "SentTiming.h"
#include "SignLookup.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tonvera {

class KeyedSending : private decode::ElementSink {
public:
    // text receives the signs read (Windows-1251), a blank before the first
    // sign of a word. wpm is the speed expected, the reader's first guess.
    KeyedSending(std::string_view sent, const decode::DecoderSettings &settings, double sampleRate,
                 double wpm, decode::MorseDecoder::TextOutput text);

    // The key went down or up at sample at; samples never go back.
    void Key(bool down, std::int64_t at);
    // Time has come to sample now with no change of the key.
    void Idle(std::int64_t now);
    // Gives the sign still open.
    void Finish();

    bool Keyed() const { return lastUp_ >= 0; }
    // Samples since the key last went up; 0 while it is down or before.
    std::int64_t SinceKeyed(std::int64_t now) const;
    const std::string &Copied() const { return copied_; }
    SentTimingResult Result() const { return timing_.Result(); }

private:
    void Sign(std::string_view pattern, std::span<const double> tones,
              std::span<const double> gaps) override;
    void WordBreak() override { wordBreak_ = true; }
    void Gap(decode::GapKind, double) override {}

    decode::SignLookup lookup_;
    decode::MorseDecoder::TextOutput text_;
    decode::ElementReader reader_;
    SentTiming timing_;
    std::string copied_;
    bool down_ = false;
    bool wordBreak_ = false;
    std::int64_t lastDown_ = -1, lastUp_ = -1;
};

} // namespace tonvera
