#include "RenderJob.h"
#include "Fallbacks.h"

#include "ConditionOptions.h"
#include "LocalNumbers.h"
#include "SignOptions.h"
#include "Translation.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

namespace tonvera::cli {

namespace {

// {1} to {5}: the defaults of the frequency, the dot, the two spacings' marks
// and the ramp, as each command has them.
constexpr const char *kSoundOptionsHelp = N_(R"(Sound:
  --rate R             samples per second: 11025, 22050 or 44100 (default 44100)
  --freq HZ            tone frequency, 300 to 3000 Hz (default {1})
  --dot MS             dot length, 10 to 300 ms (default {2})
  --wpm N              character speed, 5 to 60 words per minute: a dot of
                       1200/N ms (instead of --dot). With --wpm, standard or
                       Farnsworth spacing each tone and gap is its nominal
                       length rounded to the sample, never adding up
  --ratio N            dash length in dots, 3 to 6 (default 3)
  --spacing S          classic{3}: a dot after each element, a further
                       dash after each sign, two dashes for a blank;
                       standard{4}: one dot between elements, three
                       between signs, seven between words
  --farnsworth WPM     overall speed, 2 to the character speed: the signs keep
                       their speed and the gaps stretch (standard spacing,
                       so not with --spacing classic)
  --ramp MS            soft keying: each tone rises and falls over MS
                       milliseconds, 0 to 20 and at most half the dot
                       (default {5})
  --lead-in MS         silence before the first sign, 0 to 5000 ms (default 0)
  --word-space N       each gap between words N times as long, 1 to 10
                       (default 1); the signs and the gaps between them
                       keep their speed

)");

} // namespace

std::string SoundOptionsHelp(const KeyingSettings &defaults)
{
    // TRANSLATORS: after the default one of --spacing's two values.
    const std::string isDefault = _(" (default)");
    const bool standard = defaults.spacing == Spacing::Standard;
    return Substituted(_(kSoundOptionsHelp),
                       {std::to_string(defaults.toneFrequency), LocalDecimal(defaults.DotMs(), 0),
                        standard ? "" : isDefault, standard ? isDefault : "",
                        LocalDecimal(defaults.rampMs, 0)});
}

namespace {

constexpr const char *kRenderIntro = N_(R"(Usage: tonvera-cli render [options] [INPUT...]

Keys a practice text as Morse code and writes it as a sound file. The text is
read from INPUT, or from standard input when INPUT is missing or -. Signs
without a Morse code are skipped, and a line on standard error says which; a
blank is a long pause. With no options the file is exactly the window's.

)");

constexpr const char *kFilesHelp = N_(R"(Files:
  --encoding E         the text's encoding: auto (default), cp1251 or utf-8;
                       auto reads UTF-8, UTF-16 or UTF-32 by a byte-order
                       mark, UTF-8 with more good multi-byte characters than
                       bad bytes as UTF-8 (the bad bytes are skipped and
                       named), and anything else as Windows-1251
  -o, --output FILE    the file to write (default Test.wav); - writes to
                       standard output, as does any pipe or device. With
                       several INPUTs, a folder (default: the current one),
                       created if missing, that gets one file for each
  --format F           wav, flac, ogg or mp3 (where the installed libsndfile
                       writes it); default: by the output's extension (an
                       extension of no known format is refused), else wav
  --quality Q          Ogg Vorbis and MP3: 0 (smallest) to 10 (best); default 1,
                       ample for a tone (MP3 at an average bitrate, about
                       14 kbit/s at --rate 11025), and 0 for MP3 at 44100,
                       where MPEG takes no less than 32 kbit/s: --rate 11025
                       makes the smallest MP3
  --compression N      FLAC: 0 (fastest) to 8 (smallest), default 5
  -h, --help           show this help
  --version            show the version
)");

constexpr const char *kRenderEnding =
    N_(R"(An existing FILE is replaced only once the new one is complete; on an error
or an interrupt it is left as it was.

Example, 20 WPM signs at 10 WPM overall, soft keying, a second of silence:
  tonvera-cli render --wpm 20 --farnsworth 10 --ramp 5 --lead-in 1000 -o lesson.flac lesson.txt

Exit status: 0 written, 1 a file could not be read or written, or no sign of
the text could be keyed (with several INPUTs: any of them; the others are
still written), 2 a malformed option or options that cannot go together
(nothing is then created or changed), 128 + N when stopped by signal N.
)");

} // namespace

std::string RenderHelp()
{
    std::string help = _(kRenderIntro);
    help += SoundOptionsHelp();
    help += _(kSignTableHelp);
    help += "\n";
    help += _(kConditionOptionsHelp);
    help += _(kConditionSeedHelp);
    help += "\n";
    help += _(kSpeedUpHelp);
    help += "\n";
    help += _(kFilesHelp);
    help += "\n";
    help += _(kRenderEnding);
    return help;
}

const std::vector<KnownOption> &SoundOptions()
{
    static const std::vector<KnownOption> options = {
        {"rate"},       {"freq"},       {"dot"},  {"wpm"},     {"ratio"},
        {"spacing"},    {"farnsworth"}, {"ramp"}, {"lead-in"}, {"signs", 0, true, kNoFallback},
        {"word-space"},
    };
    return options;
}

const std::vector<KnownOption> &RenderOptions()
{
    static const std::vector<KnownOption> options = [] {
        std::vector<KnownOption> all = SoundOptions();
        all.insert(all.end(), ConditionOptions().begin(), ConditionOptions().end());
        all.insert(all.end(), {{"seed", 0, true, kClockFallback},
                               {"encoding", 0, true, "auto"},
                               {"output", 'o', true, "Test.wav"},
                               {"format", 0, true, kOutputNameFallback},
                               {"quality", 0, true, kFormatFallback},
                               {"compression", 0, true, kFormatFallback},
                               {"help", 'h', false},
                               {"version", 0, false}});
        return all;
    }();
    return options;
}

namespace {

constexpr Choice kEncodings[] = {
    {"auto", int(TextEncoding::Auto)},
    {"cp1251", int(TextEncoding::Windows1251)},
    {"windows-1251", int(TextEncoding::Windows1251)},
    {"utf-8", int(TextEncoding::Utf8)},
    {"utf8", int(TextEncoding::Utf8)},
};
constexpr Choice kRates[] = {{"11025", 11025}, {"22050", 22050}, {"44100", 44100}};
constexpr Choice kSpacings[] = {{"classic", int(Spacing::Classic)},
                                {"standard", int(Spacing::Standard)}};
constexpr Choice kFormats[] = {{"wav", int(SoundFormat::Wav)},
                               {"flac", int(SoundFormat::Flac)},
                               {"ogg", int(SoundFormat::Ogg)},
                               {"mp3", int(SoundFormat::Mp3)}};

} // namespace

namespace {

// "20", "26.7"
std::string Milliseconds(double ms)
{
    char text[32];
    std::snprintf(text, sizeof text, ms == std::floor(ms) ? "%.0f" : "%.1f", ms);
    return text;
}

} // namespace

void RefuseRampLongerThanHalfDot(const ParsedArgs &args, double dotMs)
{
    // A longer ramp would leave a dot no steady tone, only a bump.
    if (double(WholeNumber(args, "ramp", 0, 0, 20)) > dotMs / 2)
        throw UsageError(Substituted(_("--ramp {1}: longer than half the dot of {2} ms; give at "
                                       "most {3} or a slower speed"),
                                     {Quoted(*args.Value("ramp")), Milliseconds(dotMs),
                                      std::to_string(int(std::floor(dotMs / 2)))}) +
                         args.Place("ramp"));
}

void ParseSound(const ParsedArgs &args, KeyingSettings &settings)
{
    settings.sampleRate = ChoiceOption(args, "rate", 44100, kRates, "11025, 22050, 44100");
    settings.toneFrequency = int(WholeNumber(args, "freq", 800, 300, 3000));
    if (args.Has("wpm") && args.Has("dot"))
        throw UsageError(_("--wpm and --dot both set the speed; give one of them"));
    settings.dotLength = int(WholeNumber(args, "dot", 30, 10, 300));
    if (args.Has("wpm"))
        settings.wpm = int(WholeNumber(args, "wpm", 0, 5, 60));
    settings.ratio = int(WholeNumber(args, "ratio", 3, 3, 6));
    settings.spacing = Spacing(
        ChoiceOption(args, "spacing", int(Spacing::Classic), kSpacings, "classic, standard"));
    if (args.Has("farnsworth")) {
        if (settings.spacing == Spacing::Classic && args.Has("spacing"))
            throw UsageError(_("--farnsworth stretches the gaps of the standard spacing, not the "
                               "classic one; give --spacing standard or leave --spacing out"));
        // --dot is at most 300 ms, so the signs are at least 4 WPM.
        const auto characterWpm = static_cast<long long>(std::floor(settings.CharacterWpm()));
        settings.effectiveWpm = int(WholeNumber(args, "farnsworth", 0, 2, characterWpm));
        settings.spacing = Spacing::Standard;
    }
    settings.rampMs = double(WholeNumber(args, "ramp", 0, 0, 20));
    RefuseRampLongerThanHalfDot(args, settings.DotMs());
    settings.leadInMs = int(WholeNumber(args, "lead-in", 0, 0, 5000));
    settings.signs = SignTableOption(args);
    settings.wordSpace = int(WholeNumber(args, "word-space", 1, 1, 10));
}

TextEncoding ParseTextEncoding(const ParsedArgs &args)
{
    return TextEncoding(ChoiceOption(args, "encoding", kEncodings, "auto, cp1251, utf-8"));
}

namespace {

std::string Stem(const std::string &input)
{
    return std::filesystem::path(input).stem().string();
}

// The encoder options, refused for an output they cannot shape: a WAV or
// FLAC file holds every sample exactly.
void ParseEncoder(const ParsedArgs &args, RenderJob &job)
{
    const bool batch = job.inputs.size() > 1;
    const SoundFormat format =
        batch ? job.format.value_or(SoundFormat::Wav)
              : FormatFor(job, args.Value("output").value_or(std::string(args.Fallback("output"))));
    const bool lossy = format == SoundFormat::Ogg || format == SoundFormat::Mp3;
    if (args.Has("quality") && !lossy)
        throw UsageError(Substituted(
            format == SoundFormat::Flac
                ? _("--quality shapes Ogg Vorbis and MP3 files; a {1} file holds every sample "
                    "exactly (--compression sets its size)")
                : _("--quality shapes Ogg Vorbis and MP3 files; a {1} file holds every sample "
                    "exactly"),
            {Extension(format)}));
    if (args.Has("compression") && format != SoundFormat::Flac)
        throw UsageError(_("--compression sets the size of FLAC files only; for Ogg Vorbis and "
                           "MP3 give --quality"));
    job.encoder.quality = int(WholeNumber(args, "quality", -1, 0, 10));
    job.encoder.flacLevel = int(WholeNumber(args, "compression", -1, 0, 8));
}

} // namespace

RenderJob ParseRenderJob(const ParsedArgs &args)
{
    RenderJob job;
    ParseSound(args, job.settings);
    job.conditions = ParseConditions(args, job.settings);
    job.encoding = ParseTextEncoding(args);
    if (args.Has("format"))
        job.format = SoundFormat(ChoiceOption(args, "format", 0, kFormats, "wav, flac, ogg, mp3"));
    if (job.format && !CanWrite(*job.format))
        throw UsageError(Substituted(_("--format {1}: the installed libsndfile cannot write it"),
                                     {Quoted(Extension(*job.format))}));

    job.inputs = args.Positional();
    ParseEncoder(args, job);
    if (job.inputs.empty())
        job.inputs.push_back("-");
    const bool batch = job.inputs.size() > 1;
    job.output = args.Value("output").value_or(batch ? "." : std::string(args.Fallback("output")));
    if (!batch) {
        if (!job.format && FormatOfName(job.output) && !CanWrite(*FormatOfName(job.output)))
            throw UsageError(
                Substituted(_("-o {1}: the installed libsndfile cannot write that format"),
                            {Quoted(job.output)}));
        return job;
    }
    std::set<std::string> names;
    for (const std::string &input : job.inputs) {
        if (input == "-")
            throw UsageError(_("standard input ('-') can only be the one INPUT"));
        const std::string name =
            Stem(input) + "." + std::string(Extension(job.format.value_or(SoundFormat::Wav)));
        if (!names.insert(name).second)
            throw UsageError(Substituted(_("two INPUTs would both give {1}"), {Quoted(name)}));
    }
    return job;
}

void RefuseUnknownExtension(const RenderJob &job, const std::string &output)
{
    const std::string extension = std::filesystem::path(output).extension().string();
    if (!job.format && output != "-" && !extension.empty() && !FormatOfName(output))
        throw UsageError(Substituted(_("-o {1}: no format is known by {2}; name the file .wav, "
                                       ".flac, .ogg or .mp3, or give --format"),
                                     {Quoted(output), Quoted(extension)}));
}

SoundFormat FormatFor(const RenderJob &job, const std::string &output)
{
    if (job.format)
        return *job.format;
    if (output == "-")
        return SoundFormat::Wav;
    return FormatOfName(output).value_or(SoundFormat::Wav);
}

} // namespace tonvera::cli
