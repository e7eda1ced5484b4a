// tonvera-cli drill calls: callsign speed training. Each call is sent once
// at the current speed; the learner types it and Enter. A right call raises
// the speed a step, a wrong one lowers it and shows the call; F6 or ?
// replays it once at half the points. The total and the speeds reached are
// kept in the history, where progress shows the best scores and the last.

#include "Drills.h"

#include "CopyReport.h"
#include "DrillAnswers.h"
#include "DrillSound.h"
#include "InputFile.h"
#include "Options.h"
#include "RenderJob.h"
#include "SignOptions.h"
#include "SignalCleanup.h"
#include "TrainSound.h"
#include "Translation.h"

#include "CallScore.h"
#include "Callsigns.h"
#include "Capitals.h"
#include "History.h"
#include "MorseTable.h"
#include "SignTables.h"
#include "SpeedLadder.h"
#include "TextEncoding.h"

#include <algorithm>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "drill calls";
constexpr std::string_view kSource = "drill-calls";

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
    help += _(kSoundOptionsHelp);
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

const std::vector<KnownOption> &CallsDrillOptions()
{
    static const std::vector<KnownOption> options = [] {
        std::vector<KnownOption> all;
        for (const KnownOption &option : SoundOptions())
            if (option.name != "wpm" && option.name != "dot" && option.name != "farnsworth")
                all.push_back(option);
        all.insert(all.end(), {{"count"},
                               {"calls-file"},
                               {"start-wpm"},
                               {"step"},
                               {"seed"},
                               {"script"},
                               {"help", 'h', false},
                               {"version", 0, false}});
        return all;
    }();
    return options;
}

// Each sign of a call as its Latin letter or digit (Windows-1251 capitals).
std::string LatinByCode(std::string_view windows1251, SignTable table)
{
    std::string latin;
    for (const char typed : windows1251) {
        const char capital = Capital(typed);
        const std::string_view pattern = FindPattern(capital, table);
        char same = capital;
        for (const TMorseSign &sign : MorseTable)
            if (!pattern.empty() && sign.Pattern == pattern &&
                static_cast<unsigned char>(sign.Sign) < 0x80)
                same = sign.Sign;
        latin += same;
    }
    return latin;
}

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

struct Totals {
    int calls = 0, right = 0, points = 0, letters = 0, wrongLetters = 0;
    std::string sent, copied;
};

void Drill(const ParsedArgs &args)
{
    KeyingSettings settings = TrainSound(args);
    settings.effectiveWpm = 0;
    if (!args.Positional().empty())
        throw UsageError(Substituted(_("unexpected argument {1} (a drill reads no file)"),
                                     {Quoted(args.Positional().front())}));
    const int count = int(WholeNumber(args, "count", 50, 1, 1000));
    SpeedLadder ladder(int(WholeNumber(args, "start-wpm", 20, kSlowestDrillWpm, kFastestDrillWpm)),
                       int(WholeNumber(args, "step", 2, 1, 10)));
    const int startWpm = ladder.Wpm();
    const std::optional<std::uint64_t> seed = SeedOption(args);
    RandomSource random = seed ? RandomSource(*seed) : RandomSource();
    std::vector<std::string> calls;
    if (const std::optional<std::string> file = args.Value("calls-file"))
        calls = CallsFromFile(*file, settings.signs, random);
    else
        for (int i = 0; i < count; ++i)
            calls.push_back(
                DrawCallsign(std::ref(random), !FindPattern('/', settings.signs).empty()));
    calls.resize(std::min(calls.size(), std::size_t(count)));
    DrillAnswers answers(args.Value("script"), kCommand);

    History history(DefaultHistoryPath(), HistoryAccess::Write);
    DrillSound sound(settings);
    std::fputs(Substituted(_("{1} calls from {2} WPM. Type each call and Enter; F6 or ? replays "
                             "it once at half the points, Esc or Ctrl-D ends the drill, Ctrl-C "
                             "ends it without keeping it."),
                           {std::to_string(calls.size()), std::to_string(startWpm)})
                   .append("\n")
                   .c_str(),
               stderr);
    Totals totals;
    for (const std::string &call : calls) {
        const int wpm = ladder.Wpm();
        ShowNow(Substituted(
            _("{1}/{2} at {3} WPM: "),
            {std::to_string(totals.calls + 1), std::to_string(calls.size()), std::to_string(wpm)}));
        std::optional<DrillAnswers::Answer> answer = answers.Line(sound.Send(call, wpm).lastEnd);
        bool replayed = false;
        if (answer && answer->text == DrillAnswers::kReplay) {
            replayed = true;
            ShowNow(_("(again) "));
            answer = answers.Line(sound.Send(call, wpm).lastEnd);
            // A second replay is no answer: the call counts as missed.
            if (answer && answer->text == DrillAnswers::kReplay)
                answer->text.clear();
        }
        if (!answer) {
            ShowNow("\n");
            break;
        }
        const std::string typed =
            LatinByCode(ToWindows1251(answer->text, TextEncoding::Utf8), settings.signs);
        const int wrong = LettersWrong(typed, call);
        const int points = CallPoints(wpm, int(call.size()), wrong, replayed);
        ++totals.calls;
        totals.points += points;
        totals.letters += int(call.size());
        totals.wrongLetters += std::min(wrong, int(call.size()));
        totals.sent.append(totals.sent.empty() ? "" : " ").append(call);
        totals.copied.append(totals.copied.empty() ? "" : " ").append(answer->text);
        if (wrong == 0) {
            ++totals.right;
            ladder.Right();
            ShowNow(Substituted(_("{1}  right, {2} points"), {call, std::to_string(points)}) +
                    "\n");
        } else {
            ladder.Wrong();
            ShowNow(Substituted(_("{1}  wrong: it was {2}, {3} points"),
                                {Quoted(answer->text), call, std::to_string(points)}) +
                    "\n");
        }
    }
    if (totals.calls == 0)
        throw std::runtime_error(_("no call was answered: the drill was not kept"));

    Lesson lesson;
    lesson.source = std::string(kSource);
    lesson.wpm = startWpm;
    if (ladder.Fastest() > startWpm)
        lesson.wpmTo = ladder.Fastest();
    lesson.spacing = settings.spacing == Spacing::Standard ? "standard" : "classic";
    lesson.sent = totals.sent;
    lesson.copied = totals.copied;
    lesson.signs = totals.letters;
    lesson.errors = totals.wrongLetters;
    lesson.accuracy = 100.0 * (totals.letters - totals.wrongLetters) / totals.letters;
    lesson.score = totals.points;
    const std::string summary =
        "\n" +
        Substituted(_("Calls: {1}, right: {2}. Points: {3}. Speed: from {4} WPM, fastest {5} "
                      "WPM, last {6} WPM."),
                    {std::to_string(totals.calls), std::to_string(totals.right),
                     std::to_string(totals.points), std::to_string(startWpm),
                     std::to_string(ladder.Fastest()), std::to_string(ladder.Wpm())}) +
        "\n";
    if (const std::optional<std::string> failure = WriteOut(summary))
        throw std::runtime_error(Substituted(_("{1}; the drill was not kept"), {*failure}));
    history.Record(lesson);
}

} // namespace

int RunCallsDrill(std::span<char *const> argv)
{
    return RunReporting(kCommand, [&] {
        const ParsedArgs args(CallsDrillOptions(), argv);
        if (const auto status = AnswerHelpOrVersion(args, kCommand, CallsDrillHelp()))
            return *status;
        InstallInterruptCleanup(); // Ctrl-C: the sound stops, nothing is kept
        Drill(args);
        return kExitOk;
    });
}

} // namespace tonvera::cli
