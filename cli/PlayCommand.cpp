// tonvera-cli play: a practice text keyed straight to the system's sound, as
// the keyer makes it, so that a long lesson starts at once. It plays exactly
// the samples render would write.

#include "PlayCommand.h"
#include "AudioOutput.h"
#include "Commands.h"
#include "ConditionOptions.h"
#include "InputFile.h"
#include "LocaleText.h"
#include "Options.h"
#include "OutputFile.h"
#include "ProgressBar.h"
#include "RenderJob.h"
#include "SignEcho.h"
#include "SignOptions.h"
#include "SkippedSigns.h"
#include "TextEncoding.h"
#include "Translation.h"

#include "LessonSound.h"
#include "RampedKeyer.h"
#include "SoundSink.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "play";

// TRANSLATORS: the name the sound server shows for the stream in a volume
// control.
constexpr const char *kStreamName = N_("Morse practice");

constexpr const char *kHelpIntro = N_(R"(Usage: tonvera-cli play [options] [INPUT]

Keys a practice text as Morse code and plays it through the system's sound
(PulseAudio, or PipeWire's PulseAudio service), sample for sample as render
would write it. The text is read from INPUT, or from standard input when INPUT
is missing or -. Playing starts at once with the first sign and ends when the
last sound has been heard; Ctrl-C stops it.

)");

constexpr const char *kHelpOtherOptions = N_(R"(
Other options:
  --encoding E         the text's encoding: auto (default), cp1251 or utf-8
  --echo               show each sign when it is heard, by the latency the
                       sound server reports (off: the learner copies by ear;
                       a progress line shows on a terminal instead)
  -h, --help           show this help
  --version            show the version

A practice session in a terminal:
  tonvera-cli groups --koch 5 --groups 20 | tee lesson.txt | tonvera-cli play --wpm 20 --farnsworth 10 --ramp 5
  tonvera-cli check lesson.txt copied.txt

Exit status: 0 played, 1 the text could not be read, no sign of it could be
keyed or there is no sound output, 2 a malformed option, 130 stopped with
Ctrl-C.
)");

std::string PlayHelp()
{
    std::string help = _(kHelpIntro);
    help += SoundOptionsHelp();
    help += _(kSignTableHelp);
    help += "\n";
    help += _(kConditionOptionsHelp);
    help += _(kConditionSeedHelp);
    help += "\n";
    help += _(kSpeedUpHelp);
    help += _(kHelpOtherOptions);
    return help;
}

// Collects the sound into blocks of a few milliseconds for the server, and
// with an echo tells it where the stream stands after each. The first block
// is the first sign's: an idle server starts it at once.
class Player final : public SoundSink {
public:
    Player(AudioOutput &output, SignEcho *echo) : output_(output), echo_(echo)
    {
        block_.reserve(kBlockSamples);
    }

    void Tone(const KeyedTone &tone) override { Samples(tone.samples); }
    void Pause(std::int64_t samples) override
    {
        for (; samples > 0; --samples)
            Queue(0);
    }
    void Samples(std::span<const std::int16_t> samples) override
    {
        for (const std::int16_t sample : samples)
            Queue(sample);
    }

    // Hands on what is left and returns once it has been heard.
    void Finish()
    {
        Flush();
        output_.Drain();
        if (echo_)
            echo_->Finish();
    }

private:
    static constexpr std::size_t kBlockSamples = 1024;

    void Queue(std::int16_t sample)
    {
        block_.push_back(sample);
        if (block_.size() == kBlockSamples)
            Flush();
    }
    void Flush()
    {
        if (block_.empty())
            return;
        output_.Write(block_.data(), block_.size());
        written_ += std::int64_t(block_.size());
        block_.clear();
        if (echo_)
            echo_->Report(written_, output_.Latency());
    }

    AudioOutput &output_;
    SignEcho *echo_;
    std::vector<std::int16_t> block_;
    std::int64_t written_ = 0; // samples handed to the server
};

// Keys text to output and returns once it has been heard; with an echo,
// each character (but a line break's carriage return) is shown where its
// sound starts.
void PlayText(AudioOutput &output, std::string_view text, const KeyingSettings &settings,
              const BandConditions &conditions, SignEcho *echo,
              const std::function<void()> &onCharacter = {})
{
    Player player(output, echo);
    LessonSound sound(settings, conditions, CountWords(text), player);
    sound.Start();
    for (const char c : text) {
        const std::int64_t start = sound.Key(c);
        if (echo && c != '\r')
            echo->Add(start, Windows1251ToTerminal(std::string(1, c)));
        if (onCharacter)
            onCharacter();
    }
    sound.Finish();
    player.Finish();
}

void Play(const ParsedArgs &args)
{
    KeyingSettings settings;
    ParseSound(args, settings);
    const BandConditions conditions = ParseConditions(args, settings);
    const TextEncoding encoding = ParseTextEncoding(args);
    if (args.Positional().size() > 1)
        throw UsageError(Substituted(_("unexpected argument {1} (one INPUT at most)"),
                                     {Quoted(args.Positional()[1])}));
    const std::string inputName = args.Positional().empty() ? "-" : args.Positional().front();
    const bool echo = args.Has("echo");

    InputFile input(inputName, kCommand);
    const std::string bytes = input.ReadAll();
    const DecodedText decoded = DecodeText(bytes, encoding);
    const std::string &text = decoded.windows1251;
    if (const std::string bad = BadBytesMessage(bytes, decoded); !bad.empty())
        PrintWarning(kCommand, bad);
    if (NothingToKey(decoded, settings.signs))
        throw std::runtime_error(SkippedSignsMessage(text, decoded.lacking, settings.signs));
    AudioOutput output(settings.sampleRate, _(kStreamName));
    std::optional<SignEcho> signEcho;
    if (echo)
        signEcho.emplace(settings.sampleRate);
    ProgressBar progress(echo ? 0 : text.size(), !echo);
    std::uint64_t keyed = 0;
    PlayText(output, text, settings, conditions, signEcho ? &*signEcho : nullptr,
             [&] { progress.Update(++keyed); });
}

} // namespace

const std::vector<KnownOption> &PlayOptions()
{
    static const std::vector<KnownOption> options = [] {
        std::vector<KnownOption> all = SoundOptions();
        all.insert(all.end(), ConditionOptions().begin(), ConditionOptions().end());
        all.push_back({"seed"});
        all.insert(all.end(),
                   {{"encoding"}, {"echo", 0, false}, {"help", 'h', false}, {"version", 0, false}});
        return all;
    }();
    return options;
}

int RunPlay(std::span<char *const> argv)
{
    return RunReporting(kCommand, [&] {
        const ParsedArgs args(PlayOptions(), argv);
        if (const auto status = AnswerHelpOrVersion(args, kCommand, PlayHelp()))
            return *status;
        InstallInterruptCleanup(); // Ctrl-C: the sound stops with the process
        Play(args);
        return kExitOk;
    });
}

void PlayLesson(std::string_view intro, std::string_view text, const SessionSound &sound,
                const BandConditions &conditions, const std::function<void()> &onStart,
                const std::function<void()> &onLesson)
{
    AudioOutput output(sound.lesson.sampleRate, _(kStreamName));
    onStart();
    if (!intro.empty())
        PlayText(output, intro, sound.intro, sound.introConditions, nullptr);
    onLesson();
    PlayText(output, text, sound.lesson, conditions, nullptr);
}

} // namespace tonvera::cli
