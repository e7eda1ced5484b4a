// tonvera-cli groups: one practice text of random code groups on standard
// output, exactly as the window would put it in its editor.

#include "Commands.h"
#include "Fallbacks.h"
#include "LearnerHistory.h"
#include "LessonContent.h"
#include "LessonOptions.h"
#include "LocaleText.h"
#include "Options.h"
#include "RenderJob.h"
#include "SignOptions.h"
#include "TextEncoding.h"
#include "Translation.h"

#include "AdaptiveDraw.h"
#include "CodeGroups.h"
#include "Course.h"
#include "DescriptorPath.h"
#include "LessonBuilder.h"

#include <optional>
#include <unistd.h>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "groups";

constexpr const char *kHelpIntro = N_(R"(Usage: tonvera-cli groups [options]

Writes a practice text of random code groups to standard output: each group
is its signs followed by two blanks, in the locale's encoding (Windows-1251
where the locale has no letters for it). To a file ending in .dkm, the
window's practice file, it goes as Windows-1251, exactly as the window saves
it. A terminal gets a final line break, a file or a pipe none.

The signs (one of these):
  --kind K         digits (default), letters or mixed (letters and digits)
  --koch N         the first N signs of the Koch order, 2 to 36 with --latin
                   (K M U R E S N A P T L W I J Z F O Y V G 5 Q 9 2 H 3 8 B 4
                   7 C 1 D 6 0 X), 2 to 41 without (the same order in
                   Cyrillic letters of the same codes, then Ч Ш Ю Я Э)
  --chars SET      the signs of SET, each once; Latin small letters count as
                   capitals; read as --encoding says, else as UTF-8 when it is
                   valid UTF-8, else as Windows-1251
  --words FILE     words drawn from FILE, one a line (UTF-8 or Windows-1251),
                   in capitals; words with a character that cannot be keyed
                   are left out, and with --duration words longer than the
                   lesson (a line says how many)
  --calls          amateur callsigns (Russian R and UA-UI with their call
                   area's digit, other countries' prefixes); with --signs
                   also /P, /M, /QRP and prefixes such as R3/
  --qso            whole contacts (CQ, answer, report, name, QTH, rig,
                   weather, 73, <SK>) in Russian, or English abbreviations
                   with --latin; each group is one contact (default 1)

Options:
  --latin          Latin letters instead of Cyrillic (--kind, --koch, --qso)
  --signs S        itu or ru: --koch follows the order with punctuation
                   (K M U R E S N A P T L W I . J Z = F O Y , V G 5 / Q 9 2
                   H 3 8 B ? 4 7 C 1 D 6 0 X: 2 to 41 with --latin, 2 to 46
                   without, Cyrillic with the same signs in the same places)
                   and --chars, --words, --calls and --qso may use
                   punctuation; render and play the text with the same
                   --signs
)");

constexpr const char *kHelpMoreOptions =
    N_(R"(  --seed N         a whole number from 0 to 18446744073709551615 that makes
                   the text reproducible (default: seeded from the clock)
  --adaptive       draw the signs you got wrong in your last 10 lessons more
                   often, each by its error rate (no sign is left out; the
                   newest sign of a Koch level at most twice as often as the
                   others on average, any other at most three times);
                   without --kind, --koch or --chars the signs of your Koch
                   course's level (see train); the same --seed and history
                   give the same text
  --encoding E     cp1251 or utf-8, for the text written and for --chars
                   (default: the locale's, cp1251 to a .dkm file)
  -h, --help       show this help
  --version        show the version

)");

constexpr const char *kHelpExamples = N_(R"(The sound options matter only for --duration.

Examples:
  tonvera-cli groups --kind letters --groups 20 | tonvera-cli render -o lesson.wav
  tonvera-cli groups --koch 5 --latin --groups 20 --seed 7 > lesson.txt
  tonvera-cli groups --koch 5 --size 3-7 --duration 5m --wpm 20 | tonvera-cli play --wpm 20
  tonvera-cli groups --calls --signs itu --groups 30 | tonvera-cli play --signs itu --wpm 18

Exit status: 0 written, 1 standard output or the words file could not be
written or read, 2 a malformed option (nothing is then written).
)");

std::string GroupsHelp()
{
    std::string help = _(kHelpIntro);
    help += _(kLessonLengthHelp);
    help += _(kHelpMoreOptions);
    help += SoundOptionsHelp();
    help += _(kHelpExamples);
    return help;
}

} // namespace

const std::vector<KnownOption> &GroupsOptions()
{
    static const std::vector<KnownOption> options = [] {
        std::vector<KnownOption> all = SoundOptions();
        all.insert(all.end(), {{"kind", 0, true, "digits"},
                               {"koch", 0, true, kNoFallback},
                               {"chars", 0, true, kNoFallback},
                               {"words", 0, true, kNoFallback},
                               {"calls", 0, false},
                               {"qso", 0, false},
                               {"latin", 0, false},
                               {"groups", 0, true, "2"},
                               {"size"},
                               {"duration", 0, true, kNoFallback},
                               {"seed", 0, true, kClockFallback},
                               {"encoding", 0, true, kTextOutFallback},
                               {"help", 'h', false},
                               {"version", 0, false},
                               {"adaptive", 0, false}});
        return all;
    }();
    return options;
}

namespace {

enum class OutputEncoding { Locale, Windows1251, Utf8 };
constexpr Choice kEncodings[] = {
    {"cp1251", int(OutputEncoding::Windows1251)},
    {"windows-1251", int(OutputEncoding::Windows1251)},
    {"utf-8", int(OutputEncoding::Utf8)},
    {"utf8", int(OutputEncoding::Utf8)},
};

struct GroupsJob {
    Content source = Content::Signs;
    std::string signs; // Windows-1251, each once
    std::string wordsFile;
    TextEncoding wordsEncoding = TextEncoding::Auto;
    bool latin = false;
    int groups = 2;
    GroupSize size;
    std::optional<double> duration;
    KeyingSettings settings; // the speed a --duration is measured at
    std::optional<std::uint64_t> seed;
    OutputEncoding encoding = OutputEncoding::Windows1251;
    bool adaptive = false;
    bool course = false;     // --adaptive on the signs of the learner's course level
    bool newestLast = false; // the last sign is a Koch level's newest
};

Content SourceOption(const ParsedArgs &args)
{
    const Content content = ContentOption(args);
    if (args.Has("adaptive") && content != Content::Signs)
        throw UsageError(
            _("--adaptive weighs signs; it does not apply to --words, --calls or --qso"));
    return content;
}

// A file the window opens as its practice text: "*.dkm", in any case.
bool IsPracticeFile(const std::string &path)
{
    return path.size() > 4 && Lowercase(path.substr(path.size() - 4)) == ".dkm";
}

GroupsJob ParseGroupsJob(const ParsedArgs &args)
{
    if (!args.Positional().empty())
        throw UsageError(Substituted(_("unexpected argument {1} (groups reads no file)"),
                                     {Quoted(args.Positional().front())}));
    GroupsJob job;
    const int fallback =
        int(IsPracticeFile(DescriptorPath(STDOUT_FILENO)) ? OutputEncoding::Windows1251
                                                          : OutputEncoding::Locale);
    job.encoding =
        OutputEncoding(ChoiceOption(args, "encoding", fallback, kEncodings, "cp1251, utf-8"));
    const TextEncoding readEncoding = !args.Has("encoding") ? TextEncoding::Auto
                                      : job.encoding == OutputEncoding::Windows1251
                                          ? TextEncoding::Windows1251
                                          : TextEncoding::Utf8;
    job.source = SourceOption(args);
    job.newestLast = args.Has("koch");
    job.adaptive = args.Has("adaptive");
    job.course = job.adaptive && !args.Has("kind") && !args.Has("koch") && !args.Has("chars");
    if (job.source == Content::Signs && !job.course)
        job.signs = SignsOption(args, readEncoding);
    job.wordsFile = args.Value("words").value_or("");
    job.wordsEncoding = readEncoding;
    job.latin = args.Has("latin");
    ParseSound(args, job.settings);
    job.groups = GroupsOption(args, job.source);
    job.size = SizeOption(args);
    job.duration = DurationOption(args);
    job.seed = SeedOption(args);
    return job;
}

std::string Encoded(const std::string &text, OutputEncoding encoding)
{
    switch (encoding) {
    case OutputEncoding::Locale:
        // A file or a pipe under a locale without Cyrillic (C) gets the
        // bytes the other commands and the window read, not the names of
        // characters a terminal shows.
        return ::isatty(STDOUT_FILENO) ? Windows1251ToTerminal(text)
                                       : Windows1251ToLocale(text).value_or(text);
    case OutputEncoding::Utf8:
        return Windows1251ToUtf8(text);
    case OutputEncoding::Windows1251:
        break;
    }
    return text;
}

// A terminal gets a line break at the end, so its prompt starts on a line of
// its own; a file gets the text exactly as the window saves it.
std::string ForStandardOutput(const std::string &text, OutputEncoding encoding)
{
    return Encoded(text, encoding) + (::isatty(STDOUT_FILENO) ? "\n" : "");
}

// What each group is drawn from. Reads the words file or the history; throws
// FileError or HistoryError.
NextGroup GroupSource(const GroupsJob &job)
{
    const SignTable table = job.settings.signs;
    if (job.source != Content::Signs)
        return ContentGroups(
            {job.source, job.wordsFile, job.wordsEncoding, job.latin, job.duration, job.settings},
            kCommand);
    if (!job.adaptive)
        return RandomSignGroups(job.signs, job.size);
    const LearnerRecord learner = ReadLearnerRecord(kCommand);
    std::string signs = job.signs;
    if (job.course) {
        const std::string_view order =
            KochOrderFor(table, job.latin ? Script::Latin : Script::Cyrillic);
        signs = order.substr(0, std::size_t(CurrentLevel(StandingOf(learner.course), order)));
    }
    const std::optional<char> newest =
        job.course || job.newestLast ? std::optional(signs.back()) : std::nullopt;
    return WeightedSignGroups(signs, SignWeights(signs, learner.signs, newest), job.size);
}

} // namespace

int RunGroups(std::span<char *const> argv, const settings::SettingsFile &file)
{
    return RunReporting(kCommand, [&] {
        const ParsedArgs args(GroupsOptions(), argv, file, kCommand);
        if (const auto status = AnswerHelpOrVersion(args, kCommand, GroupsHelp()))
            return *status;
        const GroupsJob job = ParseGroupsJob(args);
        RandomSource random = job.seed ? RandomSource(*job.seed) : RandomSource();
        const std::string text =
            BuildLesson(GroupSource(job), job.groups, job.duration, job.settings, std::ref(random));
        return PrintOut(kCommand, ForStandardOutput(text, job.encoding)) ? kExitOk : kExitFailure;
    });
}

} // namespace tonvera::cli
