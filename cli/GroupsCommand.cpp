// tonvera-cli groups: one practice text of random code groups on standard
// output, exactly as the window would put it in its editor.

#include "Commands.h"
#include "LessonRecord.h"
#include "Options.h"
#include "SignOptions.h"
#include "TextEncoding.h"

#include "AdaptiveDraw.h"
#include "CodeGroups.h"

#include <optional>
#include <unistd.h>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "groups";

constexpr const char *kHelp = R"(Usage: tonvera-cli groups [options]

Writes a practice text of random code groups to standard output: each group
is its signs followed by two blanks. To a file or a pipe the text goes as
Windows-1251 without a final line break, exactly as the window saves it; to a
terminal it is shown in the terminal's encoding, ending with a line break.

The signs (one of these three):
  --kind K         digits (default), letters or mixed (letters and digits)
  --koch N         the first N signs of the Koch order, 2 to 36 with --latin
                   (K M U R E S N A P T L W I J Z F O Y V G 5 Q 9 2 H 3 8 B 4
                   7 C 1 D 6 0 X), 2 to 41 without (the same order in
                   Cyrillic letters of the same codes, then Ч Ш Ю Я Э)
  --chars SET      the signs of SET, each once; Latin small letters count as
                   capitals; read as --encoding says, else as UTF-8 when it is
                   valid UTF-8, else as Windows-1251

Options:
  --latin          Latin letters instead of Cyrillic (--kind, --koch)
  --signs S        itu or ru: --koch follows the order with punctuation
                   (K M U R E S N A P T L W I . J Z = F O Y , V G 5 / Q 9 2
                   H 3 8 B ? 4 7 C 1 D 6 0 X: 2 to 41 with --latin, 2 to 46
                   without, Cyrillic with the same signs in the same places)
                   and --chars may name punctuation; render and play the
                   text with the same --signs
  --groups G       number of groups, 1 to 100 (default 2)
  --size S         signs in each group, 1 to 10 (default 5)
  --seed N         a whole number from 0 to 18446744073709551615 that makes
                   the text reproducible (default: seeded from the clock)
  --adaptive       draw the signs you got wrong in your last 10 lessons more
                   often, each by its error rate (no sign is left out); the
                   same --seed and history give the same text
  --encoding E     cp1251 or utf-8, for the text written and for --chars
                   (default: cp1251, or the terminal's)
  -h, --help       show this help
  --version        show the version

Examples:
  tonvera-cli groups --kind letters --groups 20 | tonvera-cli render -o lesson.wav
  tonvera-cli groups --koch 5 --latin --groups 20 --seed 7 > lesson.txt

Exit status: 0 written, 1 standard output could not be written,
2 a malformed option (nothing is then written).
)";

constexpr KnownOption kOptions[] = {
    {"kind"},
    {"koch"},
    {"chars"},
    {"latin", 0, false},
    {"groups"},
    {"size"},
    {"seed"},
    {"encoding"},
    {"help", 'h', false},
    {"version", 0, false},
    {"adaptive", 0, false},
    {"signs"},
};

enum class OutputEncoding { Terminal, Windows1251, Utf8 };
constexpr Choice kEncodings[] = {
    {"cp1251", int(OutputEncoding::Windows1251)},
    {"windows-1251", int(OutputEncoding::Windows1251)},
    {"utf-8", int(OutputEncoding::Utf8)},
    {"utf8", int(OutputEncoding::Utf8)},
};

struct GroupsJob {
    std::string signs; // Windows-1251, each once
    int groups = 2;
    int size = 5;
    std::optional<std::uint64_t> seed;
    OutputEncoding encoding = OutputEncoding::Windows1251;
    bool adaptive = false;
};

GroupsJob ParseGroupsJob(const ParsedArgs &args)
{
    if (!args.Positional().empty())
        throw UsageError("unexpected argument " + Quoted(args.Positional().front()) +
                         " (groups reads no file)");
    GroupsJob job;
    const int fallback =
        int(::isatty(STDOUT_FILENO) ? OutputEncoding::Terminal : OutputEncoding::Windows1251);
    job.encoding =
        OutputEncoding(ChoiceOption(args, "encoding", fallback, kEncodings, "cp1251, utf-8"));
    job.signs =
        SignsOption(args, !args.Has("encoding")                         ? TextEncoding::Auto
                          : job.encoding == OutputEncoding::Windows1251 ? TextEncoding::Windows1251
                                                                        : TextEncoding::Utf8);
    job.groups = int(WholeNumber(args, "groups", 2, 1, 100));
    job.size = int(WholeNumber(args, "size", 5, 1, 10));
    job.seed = SeedOption(args);
    job.adaptive = args.Has("adaptive");
    return job;
}

std::string Encoded(const std::string &text, OutputEncoding encoding)
{
    switch (encoding) {
    case OutputEncoding::Terminal:
        return Windows1251ToTerminal(text);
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

} // namespace

int RunGroups(std::span<char *const> argv)
{
    GroupsJob job;
    try {
        const ParsedArgs args(kOptions, argv);
        if (const auto status = AnswerHelpOrVersion(args, kCommand, kHelp))
            return *status;
        job = ParseGroupsJob(args);
    } catch (const UsageError &error) {
        PrintError(kCommand, error.what());
        return kExitUsage;
    }
    RandomSource random = job.seed ? RandomSource(*job.seed) : RandomSource();
    std::string text;
    try {
        text = job.adaptive
                   ? BuildWeightedGroups(job.signs, SignWeights(job.signs, RecentSignRecords()),
                                         job.groups, job.size, std::ref(random))
                   : BuildCodeGroupsFrom(job.signs, job.groups, job.size, std::ref(random));
    } catch (const HistoryError &error) {
        PrintError(kCommand, error.what());
        return kExitFailure;
    }
    return PrintOut(kCommand, ForStandardOutput(text, job.encoding)) ? kExitOk : kExitFailure;
}

} // namespace tonvera::cli
