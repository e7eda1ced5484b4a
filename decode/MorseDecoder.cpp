#include "MorseDecoder.h"

#include "SpeedEstimate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tonvera::decode {

// A speed guessed from a stretch of sound: lengths in samples, levels as
// the envelope's.
struct FirstGuess {
    double dot, gap;
    std::optional<LongGaps> longGaps;
    double signal, floor, window;
};

namespace {

constexpr double kHeldS = 20;    // at most, while no tone is found
constexpr double kFirstTryS = 2; // held before a first speed is guessed
constexpr double kRetryS = 0.5;
// A first guess that fits worse waits for more sound, up to this long.
constexpr double kConvincing = 0.08;
constexpr double kLongestTryS = 10;
constexpr std::size_t kTonesToGuess = 8;
constexpr double kOneKindPenalty = 3;
constexpr double kFirstWindowsS[] = {0.006, 0.015, 0.04, 0.1};
constexpr double kShortestWindowS = 0.003;
constexpr double kLongestWindowS = 0.15;
// The window's share of the dot: a dot a hand keys short or light still
// fills it.
constexpr double kWindowShare = 0.75;
// Through noise, a window longer than the dot lets far less noise through,
// at the cost of lengths less exact (a dot shorter than the window reads as
// long as it): the share grows to this one as the tone's level over the
// gaps' falls from the first to the second level, as heard through the
// window of a first guess.
constexpr double kNoisyWindowShare = 1.3;
// And the share of the way from the gap between elements to the one
// between signs where a gap ends a sign (see SetSignGapShare) grows so.
constexpr double kSignGapShare = 0.5;
constexpr double kNoisySignGapShare = 0.7;
constexpr double kClearLevels = 8;
constexpr double kNoisyLevels = 6.5;
// Shorter runs are noise: a share of the unit.
constexpr double kShortestRunShare = 0.2;
constexpr double kFallbackDotS = 0.06;    // 20 WPM, when too little was keyed to tell
constexpr double kWindowChange = 0.12;    // a share the wanted window must move by
constexpr std::int64_t kFollowEvery = 64; // samples
// The most samples taken in at once.
constexpr std::size_t kPiece = 2048;
// The tone finder hears the sound demodulated this many samples at a time,
// from the ring.
constexpr std::int64_t kFindEvery = 1024;

constexpr double kLevelStretchS = 2;
constexpr double kLevelsPerS = 1000;
// Levels of the envelope over a window: its edges' ramps are read between
// them.
constexpr double kStepsPerWindow = 40;
// A share the step must be off from the window's by to be changed.
constexpr double kStepChange = 0.3;
// The speeds read, 5 to 60 WPM, as time units in seconds.
constexpr double kShortestUnitS = 1.2 / 60;
constexpr double kLongestUnitS = 1.2 / 5;
constexpr double kBeyondSpeeds = 1.1;
// A sign read with confidence: its tones this many times the gaps' level,
// its lengths this close to the reader's on average (a logarithm).
constexpr double kConfidentLevels = 3.0;
constexpr double kConfidentMisfit = 0.3;
// Sound kept for a second guess of the speed, and how far off the speed
// must be for the guess to be taken.
constexpr double kRecentS = 5;
constexpr double kOtherDot = 0.3;
// Uncontradicted, a speed gives way only to one at least this many times
// faster or slower (a dash or more read as a dot, or the reverse):
// Farnsworth timing's gaps fit no standard speed well.
constexpr double kUnaskedOtherDot = 2;
// Whatever the reader finds, the speed is checked against the sound this
// long after a guess, then after twice as long, and so on: a first guess
// smeared through a window far too long can read as steady keying.
constexpr double kFirstCheckS = 2.5;

struct Guessed {
    FirstGuess guess;
    double misfit;
};

double Percentile(std::vector<float> values, double share)
{
    const auto at = std::size_t(share * double(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(at), values.end());
    return values[at];
}

std::size_t StepFor(double window)
{
    return std::max<std::size_t>(1, std::size_t(window / kStepsPerWindow));
}

// One pass over the held samples with a window: the levels and the runs.
FirstGuess Pass(std::span<const float> held, double rate, double tone, double window,
                std::vector<KeyRun> &runs)
{
    MatchedEnvelope envelope(rate, std::size_t(window) + 1);
    envelope.SetFrequency(tone);
    const std::size_t step = StepFor(window);
    envelope.SetStep(step);
    envelope.SetWindow(std::size_t(window));
    std::vector<float> values;
    values.reserve(held.size() / step);
    for (std::size_t from = 0; from + step <= held.size(); from += step)
        values.push_back(float(envelope.Next(held.subspan(from, step))));
    if (values.empty())
        return {0, 0, std::nullopt, 1, 0, window};
    const auto every = std::max<std::size_t>(1, std::size_t(rate / kLevelsPerS / double(step)));
    std::vector<float> levels;
    for (std::size_t i = 0; i < values.size(); i += every)
        levels.push_back(values[i]);
    const double floor = Percentile(levels, 0.2);
    // The tone's level where the keying starts: the first stretch that
    // stands above the noise, as a fading signal may be far weaker there
    // than later on.
    double signal = Percentile(levels, 0.95);
    const auto stretchLength =
        std::max<std::size_t>(1, std::size_t(kLevelStretchS * rate / double(every * step)));
    for (std::size_t from = 0; from + stretchLength <= levels.size(); from += stretchLength) {
        const std::vector<float> stretch(levels.begin() + std::ptrdiff_t(from),
                                         levels.begin() + std::ptrdiff_t(from + stretchLength));
        const double high = Percentile(stretch, 0.95);
        if (high > 3 * floor) {
            signal = high;
            break;
        }
    }
    signal = std::max(signal, 1.5 * floor + 1e-6);
    KeyingSlicer slicer(signal, floor, 0.5 * window, double(envelope.Window()));
    runs.clear();
    for (std::size_t i = 0; i < values.size(); ++i)
        if (const auto run = slicer.Next(values[i], double((i + 1) * step - 1)))
            runs.push_back(*run);
    return {0, 0, std::nullopt, signal, floor, window};
}

// How badly the runs read through a guess's window fit its timing.
// Keying read through a window matched to it stands far above the noise
// between its tones; noise read as keying does not. So does a window so
// long that it smears dots to a dash's length: a stretch of several signs
// holds both.
double Misfit(std::span<const KeyRun> runs, const FirstGuess &guess)
{
    const double smeared = DotsAndDashes(runs) ? 1 : kOneKindPenalty;
    return smeared * TimingMisfit(runs, guess.dot, guess.gap) /
           std::log(guess.signal / guess.floor);
}

// From windows of a few lengths, each brought to match the dot read
// through it: the guess that fits Morse timing best. A short window lets
// noise through, which may be taken for short dots; a long one smears fast
// keying.
std::optional<Guessed> BestGuess(std::span<const float> held, double rate, double tone,
                                 std::size_t minimumTones)
{
    std::optional<Guessed> best;
    std::vector<KeyRun> runs;
    for (const double startS : kFirstWindowsS) {
        double window = startS * rate;
        for (int pass = 0; pass < 4; ++pass) {
            FirstGuess guess = Pass(held, rate, tone, window, runs);
            const std::optional<double> dot = EstimateDot(runs, minimumTones);
            if (!dot)
                break;
            guess.dot = *dot;
            guess.gap = EstimateElementGap(runs, *dot);
            // Noise read through a short window may fit a speed no one keys
            // (far beyond the speeds read, not just at their ends).
            const double unit = 0.5 * (guess.dot + guess.gap);
            const bool keyable = unit >= kShortestUnitS * rate / kBeyondSpeeds &&
                                 unit <= kLongestUnitS * rate * kBeyondSpeeds;
            guess.longGaps = EstimateLongGaps(runs, guess.gap);
            const double misfit = Misfit(runs, guess);
            if (keyable && (!best || misfit < best->misfit))
                best = Guessed{guess, misfit};
            const double matched =
                std::clamp(kWindowShare * *dot, kShortestWindowS * rate, kLongestWindowS * rate);
            if (std::abs(matched - window) < 0.1 * window)
                break;
            window = matched;
        }
    }
    return best;
}

} // namespace

MorseDecoder::MorseDecoder(double sampleRate, const DecoderSettings &settings, TextOutput text)
    : sampleRate_(sampleRate), lookup_(settings.table, settings.script), text_(std::move(text)),
      finder_(sampleRate), timing_(sampleRate), nextTry_(std::size_t(kFirstTryS * sampleRate)),
      recent_(std::size_t(kRecentS * sampleRate) + kPiece),
      envelope_(sampleRate, std::size_t(kLongestWindowS * sampleRate) + 1)
{
}

void MorseDecoder::Push(std::span<const float> samples)
{
    while (!samples.empty()) {
        if (!reader_) {
            Hold(samples.front());
            samples = samples.subspan(1);
            continue;
        }
        const auto piece = samples.first(std::min(samples.size(), kPiece));
        Keep(piece);
        Demodulate(piece, true);
        samples = samples.subspan(piece.size());
    }
}

void MorseDecoder::Keep(std::span<const float> samples)
{
    // Into the ring, in two pieces where it turns.
    const std::size_t first = std::min(samples.size(), recent_.size() - recentAt_);
    std::copy(samples.begin(), samples.begin() + std::ptrdiff_t(first),
              recent_.begin() + std::ptrdiff_t(recentAt_));
    std::copy(samples.begin() + std::ptrdiff_t(first), samples.end(), recent_.begin());
    recentAt_ = (recentAt_ + samples.size()) % recent_.size();
}

void MorseDecoder::Push(std::span<const std::int16_t> samples)
{
    std::array<float, 1024> chunk;
    while (!samples.empty()) {
        const std::size_t count = std::min(samples.size(), chunk.size());
        for (std::size_t i = 0; i < count; ++i)
            chunk[i] = float(samples[i]) / 32768.0f;
        Push(std::span<const float>(chunk.data(), count));
        samples = samples.subspan(count);
    }
}

void MorseDecoder::Hold(float sample)
{
    finder_.Push({&sample, 1});
    held_.push_back(sample);
    const auto most = std::size_t(kHeldS * sampleRate_);
    if (held_.size() > most && !finder_.Tone())
        held_.pop_front();
    if (finder_.Tone() && held_.size() >= nextTry_) {
        nextTry_ = held_.size() + std::size_t(kRetryS * sampleRate_);
        TryStart(held_.size() >= most);
    }
}

void MorseDecoder::TryStart(bool last)
{
    tone_ = finder_.Tone();
    const std::vector<float> held(held_.begin(), held_.end());
    const std::optional<Guessed> best =
        BestGuess(held, sampleRate_, *tone_, last ? 1 : kTonesToGuess);
    // A guess that fits badly, or that has yet to hear both the gaps between
    // signs and those between words (which Farnsworth timing stretches far
    // beyond the standard ones), waits for more sound.
    const bool unsure = !best || best->misfit > kConvincing || !best->guess.longGaps;
    if (unsure && !last && double(held_.size()) < kLongestTryS * sampleRate_)
        return;
    Begin(best ? best->guess
               : FirstGuess{kFallbackDotS * sampleRate_, kFallbackDotS * sampleRate_, std::nullopt,
                            1, 0, kWindowShare * kFallbackDotS * sampleRate_});
    held_.clear();
    for (std::size_t from = 0; from < held.size(); from += kPiece) {
        const auto piece =
            std::span<const float>(held).subspan(from).first(std::min(kPiece, held.size() - from));
        Keep(piece);
        Demodulate(piece, false);
    }
}

void MorseDecoder::Begin(FirstGuess guess)
{
    const double levels = std::max(guess.signal / std::max(guess.floor, 1e-12), 1.0);
    const double noisy = std::clamp(
        std::log(kClearLevels / levels) / std::log(kClearLevels / kNoisyLevels), 0.0, 1.0);
    windowShare_ = kWindowShare + noisy * (kNoisyWindowShare - kWindowShare);
    guess.window = std::clamp(windowShare_ * std::min(guess.dot, guess.gap),
                              kShortestWindowS * sampleRate_, kLongestWindowS * sampleRate_);
    envelope_.SetFrequency(*tone_);
    envelope_.SetStep(StepFor(guess.window));
    envelope_.SetWindow(std::size_t(std::lround(guess.window)));
    stepSamples_.clear();
    slicer_.emplace(guess.signal, guess.floor, kShortestRunShare * 0.5 * (guess.dot + guess.gap),
                    double(envelope_.Window()));
    reader_.emplace(guess.dot, guess.gap, static_cast<ElementSink &>(*this));
    reader_->SetUnitRange(kShortestUnitS * sampleRate_, kLongestUnitS * sampleRate_);
    if (guess.longGaps)
        reader_->SetLongGaps(guess.longGaps->sign, guess.longGaps->word);
    reader_->SetSignGapShare(kSignGapShare + noisy * (kNoisySignGapShare - kSignGapShare));
    wantedWindow_ = double(envelope_.Window());
    guessedAt_ = at_;
    nextCheck_ = at_ + std::int64_t(kFirstCheckS * sampleRate_);
}

void MorseDecoder::Reguess(bool contradicted)
{
    // The last seconds demodulated, in the order heard: the ring holds a
    // piece more, not yet demodulated.
    const auto length = std::min<std::int64_t>(at_, std::int64_t(kRecentS * sampleRate_));
    std::vector<float> recent(static_cast<std::size_t>(length));
    for (std::int64_t i = 0; i < length; ++i)
        recent[std::size_t(i)] = recent_[std::size_t(at_ - length + i) % recent_.size()];
    // A new guess is taken only where it fits the same sound better than the
    // speed read: noise may fit a speed of its own, and so may the right one
    // heard through a window matched to another. A speed nothing contradicts
    // that fits the sound well is kept without one.
    std::vector<KeyRun> runs;
    FirstGuess reading = Pass(recent, sampleRate_, *tone_, double(envelope_.Window()), runs);
    reading.dot = reader_->Dot();
    reading.gap = reader_->ElementGap();
    const double misfit = Misfit(runs, reading);
    if (!contradicted && misfit <= kConvincing)
        return;
    const std::optional<Guessed> best = BestGuess(recent, sampleRate_, *tone_, kTonesToGuess);
    if (!best || best->misfit > misfit)
        return;
    const double dot = reader_->Dot(), other = best->guess.dot;
    if (contradicted ? std::abs(other - dot) < kOtherDot * dot
                     : std::max(other, dot) < kUnaskedOtherDot * std::min(other, dot))
        return;
    reader_->Flush();
    Begin(best->guess);
}

void MorseDecoder::Demodulate(std::span<const float> samples, bool find)
{
    finding_ = find;
    while (!samples.empty()) {
        // Up to the envelope's next step, where the tone found is looked at.
        const auto part =
            samples.first(std::min(samples.size(), envelope_.Step() - stepSamples_.size()));
        at_ += std::int64_t(part.size());
        samples = samples.subspan(part.size());
        if (stepSamples_.empty() && part.size() == envelope_.Step()) {
            EndStep(part); // a whole step as it came
            continue;
        }
        stepSamples_.insert(stepSamples_.end(), part.begin(), part.end());
        if (stepSamples_.size() == envelope_.Step()) {
            EndStep(stepSamples_);
            stepSamples_.clear();
        }
    }
    if (!find)
        heard_ = at_; // the finder heard them as they were held, or never will
}

void MorseDecoder::Find()
{
    const auto size = std::int64_t(recent_.size());
    for (std::int64_t from = heard_; from < at_;) {
        const std::int64_t at = from % size, count = std::min(at_ - from, size - at);
        finder_.Push(std::span<const float>(recent_).subspan(std::size_t(at), std::size_t(count)));
        from += count;
    }
    heard_ = at_;
}

void MorseDecoder::EndStep(std::span<const float> step)
{
    const double level = envelope_.Next(step);
    const double t = double(at_ - 1);
    if (const auto run = slicer_->Next(level, t)) {
        if (runs_)
            runs_(run->mark, run->length);
        if (run->mark) {
            reader_->Tone(run->length);
            const bool due = at_ >= nextCheck_;
            if (due)
                nextCheck_ = at_ + 2 * (at_ - guessedAt_);
            if (const bool contradicted = reader_->SpeedContradicted(); contradicted || due)
                Reguess(contradicted);
            wantedWindow_ =
                std::clamp(windowShare_ * std::min(reader_->Dot(), reader_->ElementGap()),
                           kShortestWindowS * sampleRate_, kLongestWindowS * sampleRate_);
            slicer_->SetShortest(kShortestRunShare * reader_->Unit());
        } else {
            reader_->Gap(run->length);
        }
    }
    if (finding_ && at_ - heard_ >= kFindEvery)
        Find();
    if (at_ >= nextFollow_) {
        Follow();
        nextFollow_ = at_ + kFollowEvery;
    }
}

// Every few samples: a gap's progress, the tone's drift, a window that no
// longer fits the speed.
void MorseDecoder::Follow()
{
    if (slicer_->InMark())
        return;
    const double gap = slicer_->SoFar(double(at_ - 1));
    reader_->GapSoFar(gap);
    const double window = double(envelope_.Window());
    // Changed only well into a gap, where the envelope holds no tone.
    if (gap > window && std::abs(wantedWindow_ - window) > kWindowChange * window) {
        const std::size_t step = StepFor(wantedWindow_);
        if (std::abs(double(step) - double(envelope_.Step())) >
            kStepChange * double(envelope_.Step()))
            envelope_.SetStep(step);
        envelope_.SetWindow(std::size_t(std::lround(wantedWindow_)));
        const double changed = double(envelope_.Window()) - window;
        slicer_->ShiftStart(kEdgeDelay * changed);
        slicer_->SetWindow(double(envelope_.Window()));
    }
    if (finder_.Tone() && std::abs(*finder_.Tone() - *tone_) > 0.2) {
        tone_ = finder_.Tone();
        envelope_.SetFrequency(*tone_);
    }
}

double MorseDecoder::SecondsSinceTone() const
{
    if (!signRead_ || slicer_->InMark())
        return 0;
    return slicer_->SoFar(double(at_ - 1)) / sampleRate_;
}

void MorseDecoder::Finish()
{
    if (!reader_) {
        if (!finder_.Tone())
            return;
        TryStart(true);
    }
    // Silence long enough for the last tone to end and be read.
    const auto tail = std::size_t(3 * double(envelope_.Window()) + reader_->Unit());
    const std::vector<float> silence(std::min(tail, kPiece), 0.0f);
    for (std::size_t left = tail; left > 0; left -= std::min(left, kPiece)) {
        const auto piece = std::span<const float>(silence).first(std::min(left, kPiece));
        Keep(piece);
        Demodulate(piece, false);
    }
    reader_->Flush();
    GiveUnreadable();
}

void MorseDecoder::Sign(std::string_view pattern, std::span<const double> tones,
                        std::span<const double> gaps)
{
    signRead_ = true;
    const bool confident = slicer_->Signal() > kConfidentLevels * slicer_->Floor() &&
                           SignMisfit(tones, gaps, reader_->Dot(), reader_->Dash(),
                                      reader_->ElementGap()) < kConfidentMisfit;
    if (!confident) {
        // Given once a sign is read after it: nothing at all when none is.
        if (!unreadable_)
            unreadable_ = wordBreak_ ? Unreadable::AfterBlank : Unreadable::Joined;
        wordBreak_ = false;
        return;
    }
    GiveUnreadable();
    ++confidentSigns_;
    const std::string shown = lookup_.Read(pattern);
    timing_.Sign(shown, pattern, tones, gaps);
    // A blank only once a word follows it: none after the last.
    if (wordBreak_)
        text_(" ");
    wordBreak_ = false;
    text_(shown);
}

void MorseDecoder::GiveUnreadable()
{
    if (unreadable_ && confidentSigns_ > 0)
        text_(*unreadable_ == Unreadable::AfterBlank ? std::string(" ").append(kUnreadable)
                                                     : std::string(kUnreadable));
    unreadable_.reset();
}

void MorseDecoder::WordBreak()
{
    wordBreak_ = true;
}

void MorseDecoder::Gap(GapKind kind, double length)
{
    if (kind == GapKind::Sign)
        timing_.SignGap(length);
    else if (kind == GapKind::Word)
        timing_.WordGap(length);
}

} // namespace tonvera::decode
