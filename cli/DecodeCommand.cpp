// tonvera-cli decode: reads Morse code from a sound file.

#include "Commands.h"
#include "DecodeReport.h"
#include "Fallbacks.h"
#include "Options.h"
#include "RecordedMorse.h"
#include "SignOptions.h"
#include "SoundInput.h"
#include "TerminalSound.h"
#include "Translation.h"

#include "Errors.h"
#include "LocaleText.h"
#include "MorseDecoder.h"

#include <cstdio>
#include <optional>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "decode";

constexpr const char *kHelp = N_(R"(Usage: tonvera-cli decode [options] [FILE|-]

Reads Morse code from a sound file (WAV, FLAC, Ogg or MP3, at any sample
rate; the first channel of several) or from standard input (- or no FILE),
and prints the text as it is read. No speed or pitch needs to be given: the
tone is found between 300 and 3000 Hz and followed as it drifts, and so is
the speed, from 5 to 60 WPM. A blank stands for each gap between words; a
code no table knows is printed as *, and a stretch of signs not read with
confidence (noise, or a tone too weak) as one … beside the signs read.

Options:
  --latin          Latin letters where a Latin and a Cyrillic letter share a
                   code (default: Cyrillic, as the program's table gives
                   them; a code only one script has is always that letter)
  --freq HZ        read the tone of HZ, 300 to 3000 Hz, and no other
                   (default: the first tone found, held while it is keyed)
  --input          read the sound server's recording source instead (the
                   microphone, or a receiver's audio on line-in; PULSE_SOURCE
                   names another) until Ctrl-C, then print the last sign and
                   what --timing asks for
  --timing         also print how the text was keyed: the speed in WPM, the
                   dash-to-dot ratio, the weight (a dot's share of a dot and
                   its gap), the gaps between elements, signs and words in
                   dots against the standard 1, 3 and 7, each sign's speed
                   and the signs whose rhythm strays most. Lengths are taken
                   at half the tone's height, so a ramp counts half in each
                   tone
  --json           print one JSON object (UTF-8) instead, with the fields
                   text, tone_hz, signs, wpm, ratio, weight, spacing
                   (element, sign, word), by_sign (sign, count, wpm, stray)
                   and straying
  -h, --help       show this help
  --version        show the version

)");

constexpr const char *kExamples = N_(R"(Examples:
  tonvera-cli decode lesson.wav
  tonvera-cli render --wpm 25 --output=- text.txt | tonvera-cli decode --timing

Exit status: 0 a tone was found and read, 1 the file could not be read or
ends early, is not sound, holds no Morse tone or no sign read with
confidence, or standard output could not be written, 2 a malformed option.
)");

constexpr KnownOption kOptions[] = {
    {"latin", 0, false},  {"timing", 0, false},
    {"json", 0, false},   {"signs", 0, true, kNoFallback},
    {"help", 'h', false}, {"version", 0, false},
    {"input", 0, false},  {"freq", 0, true, kHeardFallback},
};

} // namespace

std::span<const KnownOption> DecodeOptions()
{
    return kOptions;
}

int RunDecode(std::span<char *const> argv, const settings::SettingsFile &file)
{
    return RunReporting(kCommand, [&] {
        const ParsedArgs args(kOptions, argv, file, kCommand);
        std::string help = _(kHelp);
        help.append(_(kSignTableReadHelp)).append("\n").append(_(kExamples));
        if (const auto status = AnswerHelpOrVersion(args, kCommand, help))
            return *status;
        const decode::DecoderSettings settings{SignTableOption(args),
                                               args.Has("latin") ? decode::Script::Latin
                                                                 : decode::Script::Cyrillic};
        const std::vector<std::string> &files = args.Positional();
        if (files.size() > 1)
            throw UsageError(
                Substituted(_("reads one sound file; {1} given"), {std::to_string(files.size())}));
        const long long freq = WholeNumber(args, "freq", 0, 300, 3000); // 0: none given
        const bool recording = args.Has("input");
        if (recording && !files.empty())
            throw UsageError(_("--input records the sound server's source; give no FILE"));
        std::optional<SoundInput> input;
        if (!recording) {
            const std::string name = files.empty() ? "-" : files[0];
            HintSoundFromTerminal(name, kCommand);
            input.emplace(name);
        }
        const bool json = args.Has("json");
        std::string text;
        decode::MorseDecoder decoder(recording ? kRecordingRate : input->Rate(), settings,
                                     [&](std::string_view read) {
                                         text += read;
                                         if (!json)
                                             WriteOutOrThrow(Windows1251ToTerminal(read));
                                     });
        if (freq > 0)
            decoder.HoldTone(double(freq));
        if (recording) {
            RecordInto(decoder, {std::nullopt, RecordingStop(false)});
        } else {
            std::vector<float> block;
            for (input->Read(block); !block.empty(); input->Read(block))
                decoder.Push(block);
        }
        decoder.Finish();
        if (!decoder.Tone())
            throw FileError(Substituted(_("{1}: no Morse tone found between 300 and 3000 Hz"),
                                        {recording ? _("the sound input") : input->Shown()}));
        const std::string shown = recording ? _("the sound input") : input->Shown();
        if (!decoder.ReadWithConfidence())
            throw FileError(Substituted(_("{1}: no sign could be read with confidence"), {shown}));
        const decode::TimingSummary timing = decoder.Timing().Summary();
        if (json)
            WriteOutOrThrow(DecodeJson(text, decoder.Tone(), timing));
        else
            WriteOutOrThrow(args.Has("timing") ? std::string("\n").append(TimingText(timing))
                                               : "\n");
        if (input && input->EndsEarly())
            throw FileError(Substituted(
                _("{1}: the file ends early, holding less sound than its header gives"), {shown}));
        return kExitOk;
    });
}

} // namespace tonvera::cli
