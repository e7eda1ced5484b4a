// tonvera-cli play: a practice text keyed straight to the system's sound, as
// the keyer makes it, so that a long lesson starts at once. It plays exactly
// the samples render would write.

#include "AudioOutput.h"
#include "Commands.h"
#include "ConditionOptions.h"
#include "Fallbacks.h"
#include "InputFile.h"
#include "LocaleText.h"
#include "Options.h"
#include "PlayLesson.h"
#include "ProgressBar.h"
#include "RenderJob.h"
#include "SignEcho.h"
#include "SignOptions.h"
#include "SignalCleanup.h"
#include "SkippedSigns.h"
#include "TextEncoding.h"
#include "Translation.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "play";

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
    AudioOutput output(settings.sampleRate, _(kPlayStreamName));
    std::optional<SignEcho> signEcho;
    if (echo)
        signEcho.emplace(settings.sampleRate, [](const std::string &shown) {
            const std::string terminal = Windows1251ToTerminal(shown);
            std::fwrite(terminal.data(), 1, terminal.size(), stdout);
            std::fflush(stdout);
        });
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
        all.push_back({"seed", 0, true, kClockFallback});
        all.insert(all.end(), {{"encoding", 0, true, "auto"},
                               {"echo", 0, false},
                               {"help", 'h', false},
                               {"version", 0, false}});
        return all;
    }();
    return options;
}

int RunPlay(std::span<char *const> argv, const settings::SettingsFile &file)
{
    return RunReporting(kCommand, [&] {
        const ParsedArgs args(PlayOptions(), argv, file, kCommand);
        if (const auto status = AnswerHelpOrVersion(args, kCommand, PlayHelp()))
            return *status;
        InstallInterruptCleanup(); // Ctrl-C: the sound stops with the process
        Play(args);
        return kExitOk;
    });
}

} // namespace tonvera::cli
