// tonvera-cli drill pileup: several stations call at once, each at its own
// pitch, speed and strength, with the band's conditions over the mix; the
// operator picks one call out of the pile, or asks for a part of one.

#include "Drills.h"
#include "Fallbacks.h"

#include "CallsFile.h"
#include "ConditionOptions.h"
#include "CopyReport.h"
#include "DrillRunner.h"
#include "InputFile.h"
#include "LessonOptions.h"
#include "LocalNumbers.h"
#include "Options.h"
#include "PileupSound.h"
#include "RenderJob.h"
#include "SignOptions.h"
#include "SpeedDrill.h"
#include "TerminalAnswers.h"
#include "TrainSound.h"
#include "Translation.h"

#include "Callsigns.h"
#include "History.h"
#include "PartQueryReply.h"
#include "PileupSession.h"
#include "SignTables.h"
#include "TextEncoding.h"

#include <algorithm>
#include <cstdio>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "drill pileup";

std::string PileupHelp()
{
    std::string help = _(R"(Usage: tonvera-cli drill pileup [options]

A pile-up: 2 to 8 stations call at once through the system's sound, each at
its own pitch (within 300 Hz of the tone), speed (within a fifth of the set
speed) and strength, "DE" and the call or the call alone, each starting a
little later than the others. Type a call and Enter: a right call is worked,
its station sends a short report and leaves, and a new caller joins after a
pause of up to 3 seconds; a wrong call gets no answer, and all call again.
A part of a call followed by ? (e.g. "AB?") makes only the stations whose
calls hold it call again. F6, or ? and Enter, makes all call again. The drill
ends after --duration, or early with Esc or Ctrl-D; Ctrl-C ends it without
keeping anything. The score is the calls worked per hour and the share of
wrong calls, kept in the history.

Options:
  --stations N       stations calling at once, 2 to 8 (default 4)
  --duration T       how long, 90s, 5m or 1h (default 5m)
  --calls-file FILE  calls from FILE, one a line, instead of made-up ones
  --seed N           a whole number that makes the stations reproducible
  --script FILE      timed answers instead of the keys, as drill signs takes
                     them (one a line, "DELAY ANSWER")
  --snr DB, --bandwidth HZ, --qsb DEPTH[,PERIOD], --qrm N, --qrn
                     the band's conditions over the mix, as train takes
                     them

The sound is train's (signs at 20 WPM, a 700 Hz tone, soft keying), without
Farnsworth timing; its options are those of train:

)");
    help += OnlyTaken(SoundOptionsHelp(), PileupDrillOptions());
    help += _(kSignTableHelp);
    help += _(R"(
Other options:
  -h, --help       show this help
  --version        show the version

Example, 6 stations at 25 WPM in noise for 10 minutes:
  tonvera-cli drill pileup --stations 6 --wpm 25 --snr 6 --duration 10m

Exit status: 0 the drill was kept, 1 no sound output, nothing was answered,
FILE held no call, or the history could not be opened or written, 2 a
malformed option or no terminal, 130 stopped with Ctrl-C (nothing kept).
)");
    return help;
}

} // namespace

const std::vector<KnownOption> &PileupDrillOptions()
{
    static const std::vector<KnownOption> options = [] {
        // The stations key without Farnsworth timing.
        std::vector<KnownOption> all;
        for (const KnownOption &option : SoundOptions())
            if (option.name != "farnsworth")
                all.push_back(option);
        for (const KnownOption &option : ConditionOptions())
            if (option.name == "snr" || option.name == "bandwidth" || option.name == "qsb" ||
                option.name == "qrm" || option.name == "qrn")
                all.push_back(option);
        all.insert(all.end(), {{"stations", 0, true, "4"},
                               {"duration", 0, true, "5m"},
                               {"calls-file", 0, true, kBuiltInFallback},
                               {"seed", 0, true, kClockFallback},
                               {"script", 0, true, kNoFallback},
                               {"help", 'h', false},
                               {"version", 0, false}});
        return all;
    }();
    return options;
}

namespace {

// The drill's lines on the terminal, as it goes.
class PileupOnTerminal : public PileupSessionView {
public:
    void Asking() override { ShowNow(_("call: ")); }
    void Worked(const std::string &call) override
    {
        ShowNow(Substituted(_("{1}  worked"), {call}) + "\n");
    }
    void NoAnswer() override { ShowNow(_("(no answer)") + std::string("\n")); }
    // A line of its own, so that the next prompt starts one, the script's
    // answers (not shown as typed) and a terminal's alike.
    void PartAsked(const std::string &part, std::size_t calling) override
    {
        ShowNow(PartQueryReply(part, calling) + "\n");
    }
    void Stopped() override { ShowNow("\n"); }
};

void Drill(const ParsedArgs &args)
{
    RefuseFiles(args);
    const std::optional<std::uint64_t> seed = SeedOption(args);
    RandomSource random = seed ? RandomSource(*seed) : RandomSource();
    const PileupDrillChoice choice = PileupDrillSetup(args, random);
    const PileupSessionSetup &setup = choice.setup;
    const std::unique_ptr<DrillAnswers> answers = OpenDrillAnswers(args.Value("script"), kCommand);

    History history(DefaultHistoryPath(), HistoryAccess::Write);
    PileupOnTheBand sound(setup.settings, choice.conditions);
    std::fputs(Substituted(P_("{1} station calls. Type a call and Enter, or a part of one and ?; "
                              "Esc or Ctrl-D ends the drill, Ctrl-C ends it without keeping it.",
                              "{1} stations call. Type a call and Enter, or a part of one and ?; "
                              "Esc or Ctrl-D ends the drill, Ctrl-C ends it without keeping it.",
                              static_cast<unsigned long>(setup.stations)),
                           {std::to_string(setup.stations)})
                   .append("\n")
                   .c_str(),
               stderr);
    PileupOnTerminal view;
    const PileupSessionResult result =
        RunPileupSession(setup, std::ref(random), choice.nextCall, sound, *answers, view);
    if (result.answered == 0)
        throw std::runtime_error(_("nothing was answered: the drill was not kept"));
    ShowThenKeep(Substituted(_("Worked: {1}, wrong calls: {2} ({3}%). Rate: {4} calls an hour."),
                             {std::to_string(result.worked), std::to_string(result.wrong),
                              LocalDecimal(result.errorRate), std::to_string(result.rate)}) +
                     "\n",
                 history, result.lesson);
}

} // namespace

PileupDrillChoice PileupDrillSetup(const ParsedArgs &args, RandomSource &random)
{
    PileupDrillChoice choice;
    PileupSessionSetup &setup = choice.setup;
    setup.settings = TrainSound(args);
    choice.conditions = ParseConditions(args, setup.settings);
    setup.stations = int(WholeNumber(args, "stations", kLeastStations, kMostStations));
    setup.durationS = *DurationOption(args);
    setup.conditions = ConditionsText(choice.conditions);
    setup.byCode = [table = setup.settings.signs](std::string_view windows1251) {
        return LatinByCode(windows1251, table);
    };
    std::vector<std::string> fileCalls;
    if (const std::optional<std::string> file = args.Value("calls-file"))
        fileCalls = CallsOfFile(*file, setup.settings.signs, kCommand);
    const bool slashes = !FindPattern('/', setup.settings.signs).empty();
    choice.nextCall = [&random, slashes, fileCalls = std::move(fileCalls),
                       next = std::size_t(0)]() mutable {
        return fileCalls.empty() ? DrawCallsign(std::ref(random), slashes)
                                 : fileCalls[next++ % fileCalls.size()];
    };
    return choice;
}

int RunPileupDrill(std::span<char *const> argv, const settings::SettingsFile &file)
{
    return RunDrillCommand(kCommand, PileupDrillOptions(), PileupHelp, Drill, argv, file);
}

} // namespace tonvera::cli
