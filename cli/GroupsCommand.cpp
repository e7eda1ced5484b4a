// tonvera-cli groups: one practice text of random code groups on standard
// output, exactly as the window would put it in its editor.

#include "Commands.h"
#include "Options.h"
#include "TextEncoding.h"

#include "CodeGroups.h"
#include "KochOrder.h"
#include "MorseTable.h"

#include <charconv>
#include <limits>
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
  --groups G       number of groups, 1 to 100 (default 2)
  --size S         signs in each group, 1 to 10 (default 5)
  --seed N         a whole number from 0 to 18446744073709551615 that makes
                   the text reproducible (default: seeded from the clock)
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
    {"kind"}, {"koch"}, {"chars"},    {"latin", 0, false},  {"groups"},
    {"size"}, {"seed"}, {"encoding"}, {"help", 'h', false}, {"version", 0, false},
};

constexpr Choice kKinds[] = {
    {"digits", kDigitsOnly}, {"letters", kLettersOnly}, {"mixed", kDigitsAndLetters}};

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
};

std::optional<std::uint64_t> SeedOption(const ParsedArgs &args)
{
    const std::optional<std::string> value = args.Value("seed");
    if (!value)
        return std::nullopt;
    std::uint64_t seed = 0;
    const char *end = value->data() + value->size();
    const auto [stop, error] = std::from_chars(value->data(), end, seed);
    if (error != std::errc() || stop != end)
        throw UsageError("--seed " + Quoted(*value) +
                         ": not a whole number from 0 to 18446744073709551615");
    return seed;
}

// The distinct signs of --chars, Latin small letters folded; each must have
// a Morse code.
std::string ChosenSigns(const std::string &chars, std::optional<OutputEncoding> given)
{
    const TextEncoding read = !given                                 ? TextEncoding::Auto
                              : given == OutputEncoding::Windows1251 ? TextEncoding::Windows1251
                                                                     : TextEncoding::Utf8;
    std::u32string lacking;
    std::string signs;
    for (const char c : ToWindows1251(chars, read, &lacking)) {
        const char sign = FoldSign(c);
        if (FindPattern(sign).empty()) {
            const std::u32string shown = c == '\x1A' && !lacking.empty()
                                             ? lacking.substr(0, 1)
                                             : std::u32string(1, Windows1251ToUnicode(c));
            const bool small = shown[0] >= 0x0430 && shown[0] <= 0x045F;
            throw UsageError("--chars " + Quoted(chars) + ": " + Quoted(ToTerminal(shown)) +
                             " has no Morse code" +
                             (small ? " (only capital letters have signs)" : ""));
        }
        if (signs.find(sign) == std::string::npos)
            signs += sign;
    }
    return signs;
}

std::string SignsOption(const ParsedArgs &args, std::optional<OutputEncoding> givenEncoding)
{
    const int ways = int(args.Has("kind")) + int(args.Has("koch")) + int(args.Has("chars"));
    if (ways > 1)
        throw UsageError("--kind, --koch and --chars each choose the signs; give one of them");
    const bool latin = args.Has("latin");
    if (args.Has("koch")) {
        const std::string_view order = KochOrder(latin);
        return std::string(
            order.substr(0, std::size_t(WholeNumber(args, "koch", 2, 2, (long long)order.size()))));
    }
    if (const std::optional<std::string> chars = args.Value("chars"))
        return ChosenSigns(*chars, givenEncoding);
    return std::string(
        SignSet(ChoiceOption(args, "kind", kDigitsOnly, kKinds, "digits, letters, mixed"), latin));
}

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
        SignsOption(args, args.Has("encoding") ? std::optional(job.encoding) : std::nullopt);
    job.groups = int(WholeNumber(args, "groups", 2, 1, 100));
    job.size = int(WholeNumber(args, "size", 5, 1, 10));
    job.seed = SeedOption(args);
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
    const std::string text = BuildCodeGroupsFrom(job.signs, job.groups, job.size, std::ref(random));
    return PrintOut(kCommand, ForStandardOutput(text, job.encoding)) ? kExitOk : kExitFailure;
}

} // namespace tonvera::cli
