#pragma once

// Reads Morse code from a stream of samples at any rate, with no speed or
// pitch given. The first seconds are held back while the tone is found and
// a first speed is guessed from them; they are then read like the rest:
// through a filter matched to the dot (a little shorter, so a light or
// hurried dot still fills it, and through heavy noise a little longer, to
// let less of it through), its level forty times a window, cut into tones
// and gaps at adaptive thresholds and read into signs. The tone and the speed are followed as
// they drift; a speed that what is read contradicts is guessed again from
// the last seconds of sound, and so is any speed a while after its guess
// (then after twice as long, and so on), kept unless the new guess fits
// that sound better. Memory stays the same however long the stream.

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
#include <vector>

namespace tonvera::decode {

struct FirstGuess;

// Stands for a stretch of signs read without confidence: Windows-1251 "…".
inline constexpr std::string_view kUnreadable = "\x85";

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

    // Reads the tone near hz rather than the first found; before any
    // sound is pushed.
    void HoldTone(double hz) { finder_.Hold(hz); }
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
    // Whether a sign was read with confidence: its tones well above the
    // noise, its lengths those of the signs around it. Others are not
    // given; a stretch of them is given as one kUnreadable, once a sign
    // read with confidence comes before or after it.
    bool ReadWithConfidence() const { return confidentSigns_ > 0; }
    // Seconds since the last tone ended, once a sign was read; 0 before.
    double SecondsSinceTone() const;

private:
    // A sample heard before the speed is known.
    void Hold(float sample);
    // Starts reading once the held sound tells the speed well enough, or
    // when it is the last chance to.
    void TryStart(bool last);
    // Reads from now on at the speed guessed.
    void Begin(FirstGuess guess);
    // Reads on with a new speed, when the last seconds tell another; when
    // the reader's speed is not contradicted, only if it fits them badly.
    void Reguess(bool contradicted);
    // Keeps the samples for a second guess of the speed, before they are
    // demodulated.
    void Keep(std::span<const float> samples);
    // find: the tone finder has yet to hear them.
    void Demodulate(std::span<const float> samples, bool find);
    // The tone finder hears what was demodulated since it last did.
    void Find();
    // The envelope's step is whole: its level read.
    void EndStep(std::span<const float> step);
    void Follow();

    void Sign(std::string_view pattern, std::span<const double> tones,
              std::span<const double> gaps) override;
    void WordBreak() override;
    void GiveUnreadable();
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
    std::vector<float> recent_; // the last seconds kept, a ring
    std::size_t recentAt_ = 0;
    MatchedEnvelope envelope_;
    std::optional<KeyingSlicer> slicer_;
    std::optional<ElementReader> reader_;
    std::vector<float> stepSamples_; // of the envelope's step, so far
    std::int64_t at_ = 0;            // samples demodulated
    std::int64_t nextFollow_ = 0;
    std::int64_t heard_ = 0; // samples the tone finder has heard
    bool finding_ = false;
    double wantedWindow_ = 0;
    double windowShare_ = 0; // of the dot, as the noise asks
    bool wordBreak_ = false;
    bool signRead_ = false;
    // A stretch of signs read without confidence, not yet given.
    enum class Unreadable { Joined, AfterBlank };
    std::optional<Unreadable> unreadable_;
    std::size_t confidentSigns_ = 0;
    std::int64_t guessedAt_ = 0; // samples demodulated when the speed was guessed
    std::int64_t nextCheck_ = 0; // and when it is next checked
};

} // namespace tonvera::decode
