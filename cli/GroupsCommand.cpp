// tonvera-cli groups: one practice text of random code groups on standard
// output, exactly as the window would put it in its editor.

#include "Commands.h"
#include "Options.h"
#include "TextEncoding.h"

#include "CodeGroups.h"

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

Options:
  --kind K         digits (default), letters or mixed (letters and digits)
  --latin          Latin letters instead of Cyrillic
  --groups G       number of groups, 1 to 100 (default 2)
  --size S         signs in each group, 1 to 10 (default 5)
  --seed N         a whole number from 0 to 18446744073709551615 that makes
                   the text reproducible (default: seeded from the clock)
  --encoding E     cp1251 or utf-8 (default: cp1251, or the terminal's)
  -h, --help       show this help
  --version        show the version

Example: tonvera-cli groups --kind letters --groups 20 | tonvera-cli render -o lesson.wav

Exit status: 0 written, 1 standard output could not be written,
2 a malformed option (nothing is then written).
)";

constexpr OptionSpec kOptions[] = {
    {"kind"}, {"latin", 0, false}, {"groups"},           {"size"},
    {"seed"}, {"encoding"},        {"help", 'h', false}, {"version", 0, false},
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
    int kind = kDigitsOnly;
    bool latin = false;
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

GroupsJob ParseGroupsJob(const ParsedArgs &args)
{
    if (!args.Positional().empty())
        throw UsageError("unexpected argument " + Quoted(args.Positional().front()) +
                         " (groups reads no file)");
    GroupsJob job;
    job.kind = ChoiceOption(args, "kind", kDigitsOnly, kKinds, "digits, letters, mixed");
    job.latin = args.Has("latin");
    job.groups = int(WholeNumber(args, "groups", 2, 1, 100));
    job.size = int(WholeNumber(args, "size", 5, 1, 10));
    job.seed = SeedOption(args);
    const int fallback =
        int(::isatty(STDOUT_FILENO) ? OutputEncoding::Terminal : OutputEncoding::Windows1251);
    job.encoding =
        OutputEncoding(ChoiceOption(args, "encoding", fallback, kEncodings, "cp1251, utf-8"));
    return job;
}

std::string Encoded(const std::string &text, OutputEncoding encoding)
{
    switch (encoding) {
    case OutputEncoding::Terminal:
        return Windows1251ToTerminal(text) + "\n";
    case OutputEncoding::Utf8:
        return Windows1251ToUtf8(text);
    case OutputEncoding::Windows1251:
        break;
    }
    return text;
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
    const std::string text =
        BuildCodeGroups(job.kind, job.latin, job.groups, job.size, std::ref(random));
    return PrintOut(kCommand, Encoded(text, job.encoding)) ? kExitOk : kExitFailure;
}

} // namespace tonvera::cli
