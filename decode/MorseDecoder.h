#pragma once

// Reads Morse code from a stream of samples at any rate, with no speed or
// pitch given. The first seconds are held back while the tone is found and
// a first speed is guessed from them; they are then read like the rest:
// through a filter matched to the dot (a little shorter, so a light or
// hurried dot still fills it), cut into tones and gaps at adaptive
// thresholds and read into signs. The tone and the speed are followed as
// they drift; memory stays the same however long the stream.

#include "ElementReader.h"
#include "KeyingSlicer.h"
#include "MatchedEnvelope.h"
#include "SignLookup.h"
#include "TimingReport.h"
#include "ToneFinder.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace tonvera::decode {

struct DecoderSettings {
    SignTable table = SignTable::Window;
    Script script = Script::Cyrillic;
};

class MorseDecoder : private ElementSink {
public:
    // text receives the signs read, as Windows-1251 text, each as soon as
    // its gap is long enough, and a blank before the first sign of a word.
    using TextOutput = std::function<void(std::string_view text)>;

    MorseDecoder(double sampleRate, const DecoderSettings &settings, TextOutput text);

    // Receives each tone and gap read, its length in samples, as it ends.
    using RunOutput = std::function<void(bool tone, double length)>;
    void SetRunOutput(RunOutput runs) { runs_ = std::move(runs); }

    // Samples of full scale 1.0, or 16-bit.
    void Push(std::span<const float> samples);
    void Push(std::span<const std::int16_t> samples);
    // Reads what is held back and gives the last sign.
    void Finish();

    // The tone read, once one was found.
    std::optional<double> Tone() const { return tone_; }
    const TimingReport &Timing() const { return timing_; }
    // Seconds since the last tone ended, once a sign was read; 0 before.
    double SecondsSinceTone() const;

private:
    void Add(float sample);
    // Starts reading once the held sound tells the speed well enough, or
    // when it is the last chance to.
    void TryStart(bool last);
    void Demodulate(float sample);
    void Follow();

    void Sign(std::string_view pattern, std::span<const double> tones,
              std::span<const double> gaps) override;
    void WordBreak() override;
    void Gap(GapKind kind, double length) override;

    double sampleRate_;
    SignLookup lookup_;
    TextOutput text_;
    RunOutput runs_;
    ToneFinder finder_;
    TimingReport timing_;
    std::deque<float> held_;
    std::size_t nextTry_;
    std::optional<double> tone_;
    MatchedEnvelope envelope_;
    std::optional<KeyingSlicer> slicer_;
    std::optional<ElementReader> reader_;
    std::int64_t at_ = 0; // samples demodulated
    double wantedWindow_ = 0;
    bool wordBreak_ = false;
    bool signRead_ = false;
};

} // namespace tonvera::decode
