// tonvera-cli play: a practice text keyed straight to the system's sound, as
// the keyer makes it, so that a long lesson starts at once. It plays exactly
// the samples render would write.

#include "PlayCommand.h"
#include "AudioOutput.h"
#include "Commands.h"
#include "InputFile.h"
#include "Options.h"
#include "OutputFile.h"
#include "ProgressBar.h"
#include "RenderJob.h"
#include "SignOptions.h"
#include "TextEncoding.h"

#include "MorseKeyer.h"

#include <cstdio>
#include <vector>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "play";

std::string PlayHelp()
{
    std::string help = R"(Usage: tonvera-cli play [options] [INPUT]

Keys a practice text as Morse code and plays it through the system's sound
(PulseAudio, or PipeWire's PulseAudio service), sample for sample as render
would write it. The text is read from INPUT, or from standard input when INPUT
is missing or -. Playing starts at once and ends when the last sound has been
heard; Ctrl-C stops it.

)";
    help += kSoundOptionsHelp;
    help += "Signs:\n";
    help += kSignTableHelp;
    help += R"(
Other options:
  --encoding E         the text's encoding: auto (default), cp1251 or utf-8
  --echo               show each sign as it is sent (off: the learner copies
                       by ear; a progress line shows on a terminal instead)
  -h, --help           show this help
  --version            show the version

A practice session in a terminal:
  tonvera-cli groups --koch 5 --groups 20 | tee lesson.txt | tonvera-cli play --wpm 20 --farnsworth 10 --ramp 5
  tonvera-cli check lesson.txt copied.txt

Exit status: 0 played, 1 the text could not be read or there is no sound
output, 2 a malformed option, 130 stopped with Ctrl-C.
)";
    return help;
}

const std::vector<KnownOption> &PlayOptions()
{
    static const std::vector<KnownOption> options = [] {
        std::vector<KnownOption> all = SoundOptions();
        all.insert(all.end(),
                   {{"encoding"}, {"echo", 0, false}, {"help", 'h', false}, {"version", 0, false}});
        return all;
    }();
    return options;
}

// Collects the segments into blocks of a few milliseconds for the server.
class Player : private SegmentSink {
public:
    Player(AudioOutput &output, const KeyingSettings &settings) : output_(output), keyer_(settings)
    {
        block_.reserve(kBlockSamples);
        // A sound server that wakes an idle output may drop what comes first
        // (a monitor shows it losing up to half a second); this silence goes
        // first, so the first sign is heard whole.
        Pause(SegmentSampleCount(kPreRollMs, settings.sampleRate));
        keyer_.Start(*this);
    }

    void Key(char c) { keyer_.Key(c, *this); }

    void Finish()
    {
        keyer_.Finish(*this);
        if (!block_.empty())
            output_.Write(block_.data(), block_.size());
        output_.Drain();
    }

private:
    static constexpr std::size_t kBlockSamples = 1024;
    static constexpr double kPreRollMs = 500;

    void Tone(ToneKind tone) override
    {
        for (const std::int16_t sample : keyer_.Samples(tone))
            Add(sample);
    }
    void Pause(std::int64_t samples) override
    {
        for (; samples > 0; --samples)
            Add(0);
    }
    void Add(std::int16_t sample)
    {
        block_.push_back(sample);
        if (block_.size() == kBlockSamples) {
            output_.Write(block_.data(), block_.size());
            block_.clear();
        }
    }

    AudioOutput &output_;
    MorseKeyer keyer_;
    std::vector<std::int16_t> block_;
};

void Play(const ParsedArgs &args)
{
    KeyingSettings settings;
    ParseSound(args, settings);
    const TextEncoding encoding = ParseTextEncoding(args);
    if (args.Positional().size() > 1)
        throw UsageError("unexpected argument " + Quoted(args.Positional()[1]) +
                         " (one INPUT at most)");
    const std::string inputName = args.Positional().empty() ? "-" : args.Positional().front();
    const bool echo = args.Has("echo");

    InputFile input(inputName);
    const std::string text = ToWindows1251(input.ReadAll(), encoding);
    AudioOutput output(settings.sampleRate, "Morse practice");
    Player player(output, settings);
    ProgressBar progress(echo ? 0 : text.size(), !echo);
    std::uint64_t keyed = 0;
    for (const char c : text) {
        if (echo) {
            const std::string shown = c == '\r' ? "" : Windows1251ToTerminal(std::string(1, c));
            std::fwrite(shown.data(), 1, shown.size(), stdout);
            std::fflush(stdout);
        }
        player.Key(c);
        progress.Update(++keyed);
    }
    player.Finish();
}

} // namespace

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

void PlayLesson(std::string_view text, const KeyingSettings &settings,
                const std::function<void()> &onStart)
{
    AudioOutput output(settings.sampleRate, "Morse practice");
    onStart();
    Player player(output, settings);
    for (const char c : text)
        player.Key(c);
    player.Finish();
}

} // namespace tonvera::cli
