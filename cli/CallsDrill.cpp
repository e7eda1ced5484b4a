// tonvera-cli drill calls: callsign speed training. Each call is sent once
// at the current speed; the learner types it and Enter. A right call raises
// the speed a step, a wrong one lowers it and shows the call; F6 or ?
// replays it once at half the points. The total and the speeds reached are
// kept in the history, where progress shows the best scores and the last.

#include "Drills.h"
#include "Fallbacks.h"

#include "DrillRunner.h"
#include "InputFile.h"
#include "Options.h"
#include "RenderJob.h"
#include "SignOptions.h"
#include "SpeedDrill.h"
#include "TrainSound.h"
#include "Translation.h"

#include "Callsigns.h"
#include "SignTables.h"
#include "TextEncoding.h"

#include <algorithm>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "drill calls";

std::string CallsDrillHelp()
{
    std::string help = _(R"(Usage: tonvera-cli drill calls [options]

Callsign speed training: each call is sent once through the system's sound
at the current speed; type it and Enter (Backspace corrects). A right call
raises the speed by a step, a wrong one lowers it and shows the call. F6, or
? and Enter, replays the call once, at half its points. Esc or Ctrl-D ends
the drill early; Ctrl-C ends it without keeping anything.

Each call's points: WPM x (letters of the call - 2 x letters wrong), never
below 0, halved (rounded down) after a replay; the letters wrong are the
fewest to add, remove or change to turn the answer into the call. A Cyrillic
letter typed counts as the Latin one of the same code. The total, the
starting and the fastest speed are kept in the history; progress shows the
best scores and the last ones.

Options:
  --count N          calls, 1 to 1000 (default 50)
  --calls-file FILE  calls from FILE, one a line (a contest log's calls), in
                     a random order, instead of made-up ones; a line with a
                     sign that cannot be keyed is skipped
  --start-wpm W      the first call's speed, 5 to 60 WPM (default 20)
  --step S           the speed's step, 1 to 10 WPM (default 2); the speed
                     stays within 5 and 60 WPM
  --seed N           a whole number that makes the calls reproducible
  --script FILE      timed answers instead of the keys, as drill signs takes
                     them (one a line, "DELAY ANSWER"; ? replays)

The sound is train's (a 700 Hz tone, soft keying) at the drill's speed,
without Farnsworth timing; its options are those of train but --wpm, --dot
and --farnsworth:

)");
    help += OnlyTaken(SoundOptionsHelp(), CallsDrillOptions());
    help += _(kSignTableHelp);
    help += _(R"(
Other options:
  -h, --help       show this help
  --version        show the version

Example, 30 calls from 25 WPM up in steps of 3:
  tonvera-cli drill calls --count 30 --start-wpm 25 --step 3

Exit status: 0 the drill was kept, 1 no sound output, no call was answered,
FILE held no call, or the history could not be opened or written, 2 a
malformed option or no terminal, 130 stopped with Ctrl-C (nothing kept).
)");
    return help;
}

} // namespace

const std::vector<KnownOption> &CallsDrillOptions()
{
    static const std::vector<KnownOption> options = [] {
        std::vector<KnownOption> all = SpeedSoundOptions();
        all.push_back({"calls-file", 0, true, kBuiltInFallback});
        all.insert(all.end(), SpeedDrillOptions().begin(), SpeedDrillOptions().end());
        return all;
    }();
    return options;
}

namespace {

// A call every sign of which can be keyed.
bool Keyable(std::string_view call, SignTable table)
{
    return !call.empty() && std::all_of(call.begin(), call.end(),
                                        [&](char c) { return !FindPattern(c, table).empty(); });
}

std::vector<std::string> CallsFromFile(const std::string &name, SignTable table,
                                       RandomSource &random)
{
    const std::string text = ToWindows1251(InputFile(name, kCommand).ReadAll(), TextEncoding::Auto);
    std::vector<std::string> calls;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t first = line.find_first_not_of(" \t\r");
        const std::size_t last = line.find_last_not_of(" \t\r");
        if (first == std::string::npos)
            continue;
        line = LatinByCode(line.substr(first, last - first + 1), table);
        if (Keyable(line, table))
            calls.push_back(line);
    }
    if (calls.empty())
        throw std::runtime_error(
            Substituted(_("{1} holds no call that can be keyed"), {Quoted(name)}));
    // Fisher-Yates, with the drill's draws.
    for (std::size_t i = calls.size(); i > 1; --i)
        std::swap(calls[i - 1], calls[std::size_t(random(int(i)))]);
    return calls;
}

void Drill(const ParsedArgs &args)
{
    RefuseFiles(args);
    const std::optional<std::uint64_t> seed = SeedOption(args);
    RandomSource random = seed ? RandomSource(*seed) : RandomSource();
    RunSpeedDrill(SpeedItems::Calls, args, CallsDrillSetup(args, random));
}

} // namespace

SpeedSessionSetup CallsDrillSetup(const ParsedArgs &args, RandomSource &random)
{
    const KeyingSettings settings = TrainSound(args);
    const std::size_t count = ItemCount(args);
    std::vector<std::string> calls;
    if (const std::optional<std::string> file = args.Value("calls-file"))
        calls = CallsFromFile(*file, settings.signs, random);
    else
        for (std::size_t i = 0; i < count; ++i)
            calls.push_back(
                DrawCallsign(std::ref(random), !FindPattern('/', settings.signs).empty()));
    calls.resize(std::min(calls.size(), count));
    return SpeedDrillSetup(SpeedItems::Calls, args, settings, std::move(calls));
}

int RunCallsDrill(std::span<char *const> argv, const settings::SettingsFile &file)
{
    return RunDrillCommand(kCommand, CallsDrillOptions(), CallsDrillHelp, Drill, argv, file);
}

} // namespace tonvera::cli
