// tonvera-cli drill contest: the operator calls CQ, callers answer and
// break in with the band's conditions over them, the exchange is copied
// and logged; after the run the log is checked and every contact reviewed.

#include "Drills.h"
#include "Fallbacks.h"

#include "CallsFile.h"
#include "ConditionOptions.h"
#include "ContestSound.h"
#include "DrillRunner.h"
#include "LessonOptions.h"
#include "LocalNumbers.h"
#include "Options.h"
#include "RenderJob.h"
#include "SignOptions.h"
#include "SpeedDrill.h"
#include "TerminalAnswers.h"
#include "TrainSound.h"
#include "Translation.h"

#include "Callsigns.h"
#include "ContestLog.h"
#include "ContestSession.h"
#include "Errors.h"
#include "History.h"
#include "OutputFile.h"
#include "PartQueryReply.h"
#include "SameCode.h"
#include "TextEncoding.h"
#include "WriteAll.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "drill contest";

std::string ContestHelp()
{
    std::string help = _(R"(Usage: tonvera-cli drill contest [options]

A contest run, the Russian DX contest's by default: F1 (or CQ and Enter)
calls CQ, and 1 to --activity stations answer, each at its own pitch, speed
and strength, some late, some calling twice; lids break their calls off and
call while you send. Type a call and Enter: you send it with your report,
and the station sends its exchange (a Russian station 5NN and its oblast's
two letters, another 5NN and a serial number); a call near a caller's makes
that station repeat its call. Type the exchange as copied and Enter to log
it ("MO", "599 MO", or the call corrected first: "UA3ABC 599 MO"): you send
TU, and the others call again with new callers. A part of a call followed by
? makes only the stations holding it call again; F6, or ? and Enter, makes
all call again, or the station answered send its exchange again. A call
logged before is shown as a dupe when it answers. The rate is shown as each
contact is logged, over the last 10 minutes and the whole run.

After the run the log is checked against what each station really sent:
each contact right, a wrong call, a wrong exchange, a dupe or not logged
(the station sent its exchange, but it was never logged). A right contact
earns 10 points with a Russian station, 2 with your own country, 3 with
your continent, 5 with the others, and each oblast and country first worked
is a multiplier; with --exchange serial, as WPX on 20 m, 1 point with your
continent, 3 with the others, and each prefix (UA3, DL1); with --exchange
zone 0 points with your own country, 1 with your continent, 3 with the
others, and each zone and country (serial and zone: 2 between countries of
North America). A wrong call or exchange earns none and loses as many; a
dupe earns nothing. The score is the points times the multipliers, kept in
the history, where progress shows the best runs.

Options:
  --activity N       the most stations answering a CQ, 1 to 8 (default 3)
  --lids PERCENT     the share of callers who are lids (default 10)
  --exchange KIND    oblast (the Russian DX contest's, the default),
                     serial (a serial number from every station, as in WPX)
                     or zone (the station's CQ zone, as in CQ WW)
  --duration T       how long, 90s, 5m or 1h (default 10m)
  --calls-file FILE  calls from FILE, one a line, instead of made-up ones
  --seed N           a whole number that makes the callers reproducible
  --script FILE      timed answers instead of the keys, as drill signs takes
                     them (one a line, "DELAY ANSWER"; CQ for F1)
  --log FILE         also write the log to FILE as Cabrillo 3.0, for the
                     field's log tools (the file replaced only once written)
  --my-call CALL     your call in the log (default N0CALL), and where you
                     are for the score and the zone you send (without it,
                     European Russia, zone 16)
  --snr DB, --bandwidth HZ, --qsb DEPTH[,PERIOD], --qrm N, --qrn
                     the band's conditions over the callers, each fading on
                     its own path with --qsb, as train takes them

The sound is train's (signs at 20 WPM, a 700 Hz tone, soft keying), without
Farnsworth timing; its options are those of train:

)");
    help += SoundOptionsHelp();
    help += _(kSignTableHelp);
    help += _(R"(
Other options:
  -h, --help       show this help
  --version        show the version

Example, up to 5 callers at 28 WPM in noise for 10 minutes:
  tonvera-cli drill contest --activity 5 --wpm 28 --snr 10

Exit status: 0 the run was kept, 1 no sound output, nothing was logged,
FILE held no call, or the history could not be opened or written, 2 a
malformed option or no terminal, 130 stopped with Ctrl-C (nothing kept).
)");
    return help;
}

} // namespace

const std::vector<KnownOption> &ContestDrillOptions()
{
    static const std::vector<KnownOption> options = [] {
        std::vector<KnownOption> all = SoundOptions();
        for (const KnownOption &option : ConditionOptions())
            if (option.name == "snr" || option.name == "bandwidth" || option.name == "qsb" ||
                option.name == "qrm" || option.name == "qrn")
                all.push_back(option);
        all.insert(all.end(), {{"activity", 0, true, "3"},
                               {"lids", 0, true, "10"},
                               {"exchange", 0, true, "oblast"},
                               {"duration", 0, true, "10m"},
                               {"calls-file", 0, true, kBuiltInFallback},
                               {"seed", 0, true, kClockFallback},
                               {"script", 0, true, kNoFallback},
                               {"log", 0, true, kNoFallback},
                               {"my-call", 0, true, "N0CALL"},
                               {"help", 'h', false},
                               {"version", 0, false}});
        return all;
    }();
    return options;
}

namespace {

std::string Shown(const ContestCopy &copy)
{
    return copy.call + " " + copy.report + " " + copy.exchange;
}

// The run's lines on the terminal, as it goes.
class ContestOnTerminal : public ContestSessionView {
public:
    void Asking(bool exchange) override { ShowNow(exchange ? _("exchange: ") : _("call: ")); }
    void CqCalled() override { ShowNow(_("(CQ called)") + std::string("\n")); }
    void Answered(const std::string &call) override
    {
        ShowNow(Substituted(_("{1}  answers"), {call}) + "\n");
    }
    void ExchangeAgain() override { ShowNow(_("(the exchange again)") + std::string("\n")); }
    void NoOneCalls() override
    {
        ShowNow(_("(no one calls: F1, or CQ and Enter, calls CQ)") + std::string("\n"));
    }
    void NoAnswer() override { ShowNow(_("(no answer)") + std::string("\n")); }
    void Repeated() override { ShowNow(_("(the station repeats its call)") + std::string("\n")); }
    void PartAsked(const std::string &part, std::size_t calling) override
    {
        ShowNow(PartQueryReply(part, calling) + "\n");
    }
    void Dupe(const std::string &call) override
    {
        ShowNow(Substituted(_("{1}  answers: a dupe, logged before"), {call}) + "\n");
    }
    void Logged(int number, const ContestCopy &logged, int lastTenMinutesRate,
                int wholeRunRate) override
    {
        ShowNow(Substituted(_("{1}  {2}  logged; rate {3} an hour over 10 minutes, {4} over the "
                              "run"),
                            {std::to_string(number), Shown(logged),
                             std::to_string(lastTenMinutesRate), std::to_string(wholeRunRate)}) +
                "\n");
    }
    void Stopped() override { ShowNow("\n"); }
};

std::string MarkShown(ContactMark mark)
{
    switch (mark) {
    case ContactMark::Right:
        return _("right");
    case ContactMark::WrongCall:
        return _("wrong call");
    case ContactMark::WrongExchange:
        return _("wrong exchange");
    case ContactMark::Dupe:
        return _("dupe");
    case ContactMark::NotLogged:
        return _("not logged");
    }
    return {};
}

// Every contact as sent and as logged, its mark and points, then the score.
std::string Review(const ContestSessionResult &result)
{
    std::string review = _("The log checked (sent, logged, mark, points):") + std::string("\n");
    for (std::size_t i = 0; i < result.contacts.size(); ++i) {
        const Contact &contact = result.contacts[i];
        const CheckedContact &checked = result.score.contacts[i];
        std::string row = std::to_string(i + 1) + "  " + Shown(contact.sent) + "  " +
                          (contact.logged ? Shown(*contact.logged) : LocalNone()) + "  " +
                          MarkShown(checked.mark) + "  " + (checked.points > 0 ? "+" : "") +
                          std::to_string(checked.points);
        if (checked.newMultiplier)
            row += "  " + std::string(_("new multiplier"));
        review += "  " + row + "\n";
    }
    const ContestScore &score = result.score;
    return review +
           Substituted(_("Contacts: {1}, right: {2}, wrong: {3}, dupes: {4}, not logged: {5}. "
                         "Score: {6} points x {7} multipliers = {8}. Rate: {9} an hour."),
                       {std::to_string(result.contacts.size()), std::to_string(score.right),
                        std::to_string(score.errors), std::to_string(score.dupes),
                        std::to_string(score.notLogged), std::to_string(score.points),
                        std::to_string(score.multipliers), std::to_string(score.score),
                        std::to_string(result.rate)}) +
           "\n";
}

void Drill(const ParsedArgs &args)
{
    const std::optional<std::uint64_t> seed = SeedOption(args);
    RandomSource random = seed ? RandomSource(*seed) : RandomSource();
    const ContestDrillChoice choice = ContestDrillSetup(args, random);
    const ContestSessionSetup &setup = choice.setup;
    // F1 as xterm and the Linux console send it.
    const std::unique_ptr<DrillAnswers> answers =
        OpenDrillAnswers(args.Value("script"), kCommand,
                         {{"\x1bOP", std::string(kCallCq)},
                          {"\x1b[11~", std::string(kCallCq)},
                          {"\x1b[[A", std::string(kCallCq)}});

    // Opened before the run, so that a log that cannot be written is said
    // before any contact is made.
    const std::optional<std::string> logName = args.Value("log");
    std::optional<OutputFile> log;
    if (logName)
        log.emplace(*logName);

    History history(DefaultHistoryPath(), HistoryAccess::Write);
    ContestOnTheBand sound(setup.settings, choice.conditions);
    std::fputs((std::string(_("F1, or CQ and Enter, calls CQ; type a call and Enter, then the "
                              "exchange and Enter to log it; Esc or Ctrl-D ends the run, Ctrl-C "
                              "ends it without keeping it.")) +
                "\n")
                   .c_str(),
               stderr);
    ContestOnTerminal view;
    const ContestSessionResult result =
        RunContestSession(setup, std::ref(random), choice.nextCall, sound, *answers, view);
    if (result.contacts.empty())
        throw std::runtime_error(_("nothing was logged: the run was not kept"));
    ShowThenKeep(Review(result), history, result.lesson);
    if (log) {
        const std::string cabrillo = CabrilloLog(result.contacts, setup.exchange, result.startedUtc,
                                                 choice.myCall, HomeOf(setup.myCall).cqZone);
        if (!WriteAll(log->Descriptor(), cabrillo.data(), cabrillo.size()))
            throw FileError(N_("Cannot write file"), log->Shown(), std::strerror(errno));
        log->Commit();
    }
}

} // namespace

ContestDrillChoice ContestDrillSetup(const ParsedArgs &args, RandomSource &random)
{
    ContestDrillChoice choice;
    ContestSessionSetup &setup = choice.setup;
    setup.settings = TrainSound(args);
    choice.conditions = ParseConditions(args, setup.settings);
    RefuseFiles(args);
    setup.activity = int(WholeNumber(args, "activity", 1, kMostActivity));
    setup.lidsPercent = int(WholeNumber(args, "lids", 0, 100));
    static constexpr Choice kExchanges[] = {{"oblast", int(ContestExchange::Oblast)},
                                            {"serial", int(ContestExchange::Serial)},
                                            {"zone", int(ContestExchange::Zone)}};
    setup.exchange =
        ContestExchange(ChoiceOption(args, "exchange", kExchanges, "oblast, serial, zone"));
    setup.durationS = *DurationOption(args);
    setup.conditions = ConditionsText(choice.conditions);
    setup.byCode = [table = setup.settings.signs](std::string_view windows1251) {
        return LatinByCode(windows1251, table);
    };
    std::vector<std::string> fileCalls;
    if (const std::optional<std::string> file = args.Value("calls-file"))
        fileCalls = CallsOfFile(*file, setup.settings.signs, kCommand);
    choice.nextCall = [&random, fileCalls = std::move(fileCalls), next = std::size_t(0)]() mutable {
        return fileCalls.empty() ? DrawCallsign(std::ref(random), false)
                                 : fileCalls[next++ % fileCalls.size()];
    };
    if (const std::optional<std::string> myCall = args.Value("my-call"))
        setup.myCall =
            LatinByCode(ToWindows1251(*myCall, TextEncoding::Utf8), setup.settings.signs);
    choice.myCall = setup.myCall.empty() ? std::string(args.Fallback("my-call")) : setup.myCall;
    return choice;
}

int RunContestDrill(std::span<char *const> argv, const settings::SettingsFile &file)
{
    return RunDrillCommand(kCommand, ContestDrillOptions(), ContestHelp, Drill, argv, file);
}

} // namespace tonvera::cli
