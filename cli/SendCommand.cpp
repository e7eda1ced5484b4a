// tonvera-cli send: the learner keys a text, and hears how it came out.

#include "AudioOutput.h"
#include "Commands.h"
#include "CopyReport.h"
#include "DecodeReport.h"
#include "EchoKeying.h"
#include "Fallbacks.h"
#include "KeySource.h"
#include "KeyedSending.h"
#include "KeyingLoop.h"
#include "LessonRecord.h"
#include "Options.h"
#include "RecordedMorse.h"
#include "SendText.h"
#include "SendingAdvice.h"
#include "SentTiming.h"
#include "SignOptions.h"
#include "SoundInput.h"
#include "TerminalSound.h"
#include "Translation.h"

#include "CopyCheck.h"
#include "Errors.h"
#include "History.h"
#include "LocaleText.h"
#include "TextEncoding.h"

#include <functional>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "send";

constexpr const char *kHelp = N_(R"(Usage: tonvera-cli send [options] TEXT...
       tonvera-cli send [options] --koch N|--calls

Shows TEXT (or a lesson: code groups or callsigns) to send and reads the
learner's keying: from a key or paddle (--key) through the keyer, heard as
a sidetone, each sign shown as it is keyed; or recorded from the sound
server's recording source (a practice oscillator or a keyer's sidetone into
the microphone or line-in; PULSE_SOURCE names another source) and read as
decode does. Keying ends with Ctrl-D, Ctrl-C, a silence of --stop-after
seconds or the key's input ending. Then it reports: the copy as read, the
check against the text as check scores it, how it was keyed, measured
against the text sent (as decode --timing), and advice on what to mend.

Options:
  --key KEY            read a key or paddle: serial:PORT, a serial port's
                       modem lines (CTS the dit paddle or a straight key, DSR
                       the dah paddle), such as serial:/dev/ttyUSB0; or
                       midi[:PORT], a key adapter's MIDI notes (C# dit, D
                       dah, C straight key, in any octave) from the first
                       MIDI port, one whose name holds PORT, or a raw MIDI
                       device or any file or FIFO of MIDI bytes by its path
                       (keying ends at its end)
  --keyer MODE         how the paddles key: straight, bug, single, ultimatic,
                       iambic-a or iambic-b (default iambic-b)
  --echo               the echo trainer (with --key): each word, group or
                       callsign is heard and keyed back; right, the next
                       comes a step faster, wrong, it is shown and heard
                       again a step slower
  --wpm N              the keyer's speed, and the echo's first, 5 to 60 WPM
                       (default 20)
  --weight PERCENT     the keyer's dot's share of a dot and its gap, 25 to 75
                       (default 50): heavier or lighter keying
  --ratio R            the keyer's dash in dots, 2 to 4.5 (default 3)
  --freq HZ            the sidetone's pitch, 300 to 3000 Hz (default 800)
  --dit-keys KEYS      in tonvera-trainer's window, the keyboard keys that are
                       the dit paddle, as X names them (default Control_L
                       bracketleft)
  --dah-keys KEYS      the keys of the dah paddle (default Control_R
                       bracketright)
  --straight-keys KEYS the keys of a straight key (default space)
  --from FILE          judge a recording made elsewhere (a sound file, as
                       decode reads it, or - for standard input) instead
  --koch N             send code groups of the first N signs of the Koch order
                       (with --latin and --signs as in groups) instead of TEXT
  --calls              send amateur callsigns (see groups) instead of TEXT
  --groups G           how many groups or callsigns, 1 to 100 (default 5)
  --seed N             the same lesson every time
  --stop-after SECONDS end the keying or recording after this long without
                       a tone, once a sign was read: 1 to 60 (default 5)
  --latin              read Latin letters where a code is shared (see decode)
  -h, --help           show this help
  --version            show the version

)");

constexpr const char *kExamples = N_(R"(Examples:
  tonvera-cli send CQ CQ DE R3ABC K
  tonvera-cli send --from my-sending.wav PARIS PARIS
  tonvera-cli send --koch 10 --latin
  tonvera-cli send --calls --groups 3
  tonvera-cli send --key serial:/dev/ttyUSB0 --keyer iambic-b --wpm 18 PARIS
  tonvera-cli send --key midi --keyer straight CQ DE R3ABC

Exit status: 0 the sending was read and judged, 1 no sound input, a key
that could not be opened or read, nothing keyed, a file that could not be
read or holds no tone, or standard output could not be written, 2 a
malformed option or no TEXT.
)");

constexpr KnownOption kOptions[] = {
    {"from", 0, true, kNoFallback},
    {"stop-after", 0, true, "5"},
    {"latin", 0, false},
    {"signs", 0, true, kNoFallback},
    {"koch", 0, true, kNoFallback},
    {"groups", 0, true, "5"},
    {"seed", 0, true, kClockFallback},
    {"help", 'h', false},
    {"version", 0, false},
    {"calls", 0, false},
    {"key", 0, true, kNoFallback},
    {"keyer", 0, true, "iambic-b"},
    {"echo", 0, false},
    {"wpm", 0, true, "20"},
    {"freq", 0, true, "800"},
    {"weight", 0, true, "50"},
    {"ratio", 0, true, "3"},
    {"dit-keys", 0, true, "Control_L bracketleft"},
    {"dah-keys", 0, true, "Control_R bracketright"},
    {"straight-keys", 0, true, "space"},
};

struct Judged {
    std::string copied; // Windows-1251
    SentTimingResult timing;
    std::string sent; // what was sent, when not the text shown (the echo's tries)
};

// The key's source, named by --key. Throws UsageError and FileError.
std::unique_ptr<keyinput::KeySource> KeyOption(const std::string &key)
{
    try {
        return keyinput::OpenKeySource(key);
    } catch (const std::invalid_argument &) {
        throw UsageError(
            Substituted(_("--key: {1} is neither serial:PORT nor midi[:PORT]"), {key}));
    } catch (const keyinput::KeyInputError &error) {
        throw FileError(error.what());
    }
}

// The learner keys on a key or paddle: each sign shown as it is keyed, the
// sidetone heard, until the key's input ends, Ctrl-D, Ctrl-C or a silence.
Judged KeyedSend(const ParsedArgs &args, const keyinput::KeyingLoopSettings &loop,
                 const std::string &sent, const decode::DecoderSettings &settings, double stopAfter)
{
    const std::string key = *args.Value("key");
    const std::unique_ptr<keyinput::KeySource> source = KeyOption(key);
    std::optional<AudioOutput> sound;
    try {
        sound.emplace(loop.sampleRate, "sidetone", keyinput::kSidetoneBufferSeconds);
    } catch (const AudioError &error) {
        PrintWarning(kCommand, Substituted(_("no sidetone: {1}"), {error.what()}));
    }
    KeyedSending sending(
        sent, settings, loop.sampleRate, loop.timing.wpm,
        [](std::string_view read) { WriteOutOrThrow(Windows1251ToTerminal(read)); });
    PrintError(kCommand,
               Substituted(_("keying: key it now; Ctrl-D or {1} s without a tone ends it"),
                           {std::to_string(int(stopAfter))}));
    const std::function<bool()> stop = RecordingStop(true);
    const auto silence = std::int64_t(stopAfter * loop.sampleRate);
    try {
        keyinput::KeyingLoop keying(
            *source, loop, sound ? &*sound : nullptr,
            [&](keyer::KeyChange change) { sending.Key(change.down, change.at); });
        keying.Run([&](std::int64_t now) {
            sending.Idle(now);
            return !stop() && !(sending.Keyed() && sending.SinceKeyed(now) >= silence);
        });
    } catch (const keyinput::KeyInputError &error) {
        throw FileError(error.what());
    }
    sending.Finish();
    if (!sending.Keyed())
        throw FileError(Substituted(_("{1}: nothing was keyed"), {key}));
    return {sending.Copied(), sending.Result(), {}};
}

// The echo trainer: each word of the text heard, keyed back, judged.
Judged EchoSend(const ParsedArgs &args, const keyinput::KeyingLoopSettings &loop,
                const std::string &sent, const decode::DecoderSettings &settings, double stopAfter)
{
    const std::string key = *args.Value("key");
    const std::unique_ptr<keyinput::KeySource> source = KeyOption(key);
    PrintError(kCommand, Substituted(_("echo: key back what you hear; Ctrl-D or {1} s without "
                                       "a tone ends it"),
                                     {std::to_string(int(stopAfter))}));
    const std::function<bool()> stop = RecordingStop(true);
    const keyinput::EchoEvents events{
        [](std::string_view read) { WriteOutOrThrow(Windows1251ToTerminal(read)); },
        [](const std::string &item, bool right) {
            WriteOutOrThrow(right ? std::string(_(" - right\n"))
                                  : Substituted(_(" - wrong, it was {1}\n"),
                                                {Windows1251ToTerminal(item)}));
        },
        stop};
    std::optional<EchoTrainer> trainer;
    try {
        trainer.emplace(keyinput::RunEcho(*source, loop, settings, sent, stopAfter, events));
    } catch (const AudioError &error) {
        throw FileError(error.what());
    } catch (const keyinput::KeyInputError &error) {
        throw FileError(error.what());
    }
    if (trainer->Tries() == 0)
        throw FileError(Substituted(_("{1}: nothing was keyed"), {key}));
    WriteOutOrThrow(keyinput::EchoSummary(*trainer));
    return {trainer->Copied(), {}, trainer->Sent()};
}

// The learner keys into the microphone (or a recording made elsewhere).
Judged RecordedSend(const std::optional<std::string> &from, const std::string &sent,
                    const decode::DecoderSettings &settings, double stopAfter)
{
    std::optional<SoundInput> input;
    if (from) {
        HintSoundFromTerminal(*from, kCommand);
        input.emplace(*from);
    }
    WriteOutOrThrow(Substituted(_("Send: {1}\n"), {Windows1251ToTerminal(sent)}));
    if (!from)
        PrintError(kCommand, Substituted(_("recording: key it now; Ctrl-D or {1} s without a "
                                           "tone ends it"),
                                         {std::to_string(int(stopAfter))}));
    std::string copied;
    decode::MorseDecoder decoder(from ? input->Rate() : kRecordingRate, settings,
                                 [&](std::string_view read) {
                                     copied += read;
                                     WriteOutOrThrow(Windows1251ToTerminal(read));
                                 });
    SentTiming sentTiming(sent, settings, from ? input->Rate() : kRecordingRate);
    decoder.SetRunOutput([&](bool tone, double length) {
        if (tone)
            sentTiming.Tone(length);
        else
            sentTiming.Gap(length);
    });
    if (from) {
        std::vector<float> block;
        for (input->Read(block); !block.empty(); input->Read(block))
            decoder.Push(block);
    } else {
        RecordInto(decoder, {stopAfter, RecordingStop(true)});
    }
    decoder.Finish();
    if (!decoder.Tone())
        throw FileError(Substituted(_("{1}: no Morse tone found between 300 and 3000 Hz"),
                                    {from ? input->Shown() : _("the sound input")}));
    return {copied, JudgedTiming(sentTiming, decoder.Timing().Summary()), {}};
}

} // namespace

std::span<const KnownOption> SendOptions()
{
    return kOptions;
}

int RunSend(std::span<char *const> argv, const settings::SettingsFile &file)
{
    return RunReporting(kCommand, [&] {
        const ParsedArgs args(kOptions, argv, file, kCommand);
        std::string help = _(kHelp);
        help.append(_(kSignTableHelp)).append("\n").append(_(kExamples));
        if (const auto status = AnswerHelpOrVersion(args, kCommand, help))
            return *status;
        const SignTable table = SignTableOption(args);
        const decode::DecoderSettings settings{table, args.Has("latin") ? decode::Script::Latin
                                                                        : decode::Script::Cyrillic};
        const double stopAfter = StopAfterOption(args);
        const std::string sent = TextToSend(args);
        const keyinput::KeyingLoopSettings keying = KeyingOf(args);
        KeyboardKeysOf(args); // the window's, refused here as there

        // Opened before the recording: a history that cannot be kept stops
        // the session before the learner has keyed anything.
        History history(DefaultHistoryPath(), HistoryAccess::Write);
        const std::optional<std::string> from = args.Value("from");
        if (from && args.Has("key"))
            throw UsageError(_("--from and --key each give the sending; give one of them"));
        if (args.Has("echo") && !args.Has("key"))
            throw UsageError(_("--echo needs a key to key back on (--key)"));
        Judged judged;
        if (args.Has("echo")) {
            judged = EchoSend(args, keying, sent, settings, stopAfter);
        } else if (args.Has("key")) {
            WriteOutOrThrow(Substituted(_("Send: {1}\n"), {Windows1251ToTerminal(sent)}));
            judged = KeyedSend(args, keying, sent, settings, stopAfter);
        } else {
            judged = RecordedSend(from, sent, settings, stopAfter);
        }
        const std::string &copied = judged.copied;
        const std::string &keyed = judged.sent.empty() ? sent : judged.sent;
        const decode::TimingSummary &timing = judged.timing.timing;
        const CopyCheck check = CheckCopy(keyed, copied, table);
        std::string report = "\n";
        report.append(Report(check));
        if (!args.Has("echo"))
            report.append(TimingText(timing));
        for (const std::string &line : SendingAdvice(timing, judged.timing.speed))
            report.append(Substituted(_("Advice: {1}\n"), {line}));
        history.Record(SendingLessonOf(check, keyed, copied, table, timing));
        WriteOutOrThrow(report);
        return kExitOk;
    });
}

} // namespace tonvera::cli
