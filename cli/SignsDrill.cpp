// tonvera-cli drill signs: instant recognition. One sign at a time from the
// learner's set, the key typed without Enter, the reaction time measured
// from the end of the sign as heard; a wrong sign comes again until it is
// right, and a new sign joins once every sign is mastered. The summary is
// kept in the history, where progress shows each sign's reaction time.

#include "Drills.h"
#include "Fallbacks.h"

#include "CopyReport.h"
#include "DrillRunner.h"
#include "LearnerHistory.h"
#include "LessonOptions.h"
#include "LocalNumbers.h"
#include "Options.h"
#include "RenderJob.h"
#include "SignOptions.h"
#include "TerminalAnswers.h"
#include "TrainSound.h"
#include "Translation.h"

#include "CodeGroups.h"
#include "History.h"
#include "KochOrder.h"
#include "LocaleText.h"
#include "SameCode.h"
#include "SignDrill.h"
#include "SignTables.h"
#include "SignsSession.h"
#include "StartingSigns.h"
#include "TextEncoding.h"

#include <cstdio>
#include <map>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "drill signs";

std::string SignsDrillHelp()
{
    std::string help = _(R"(Usage: tonvera-cli drill signs [options]

Instant recognition: one sign at a time through the system's sound; type its
key as soon as you know it, no Enter needed. A right answer brings the next
sign at once; a wrong one shows the right sign, which is sent again until it
is typed right. Each reaction time is measured from the end of the sign's
last element as heard (by the latency the sound server reports) to the key.

A sign is mastered once it has been typed right N times in a row, each
within the reaction limit (a wrong or slow answer starts its count again);
once every sign of the set is mastered, the next sign of the Koch order
joins and is sent next. Signs not yet mastered come three times as often as
the others, and no sign twice in a row while there are others.
Each sign's count is kept in the history: the next drill goes on from it,
with your course's signs and every sign earlier drills added after them. A
key pressed before the sign's end is no answer.

Esc, Ctrl-D or the end of --duration ends the drill: a summary of each sign
(answers, errors, median reaction time over its right answers) is shown and
kept in the history, and progress shows each sign's reaction time. Ctrl-C
ends it without keeping anything. Without a terminal on standard input a
drill is refused, unless --script gives its answers.

The signs (by default your Koch course's, as train would take them):
  --koch N           the first N signs of the Koch order
  --chars SET        the signs of SET
  --kind K           digits, letters or mixed
  --latin            Latin letters instead of Cyrillic
  --in-a-row N       right answers in a row that master a sign, 1 to 20
                     (default 3)
  --reaction-limit MS  the slowest answer that counts towards it, 100 to
                     10000 ms (default 1000)
  --duration T       end the drill after T (90s, 5m, 1h)
  --seed N           a whole number that makes the order of the signs
                     reproducible
  --script FILE      timed answers instead of the keys, for tests and
                     demonstrations: one a line, "DELAY ANSWER", the delay in
                     milliseconds after the end of the sign (e.g. "350 K");
                     the script's end ends the drill

The sound is train's (signs at 20 WPM, a 700 Hz tone, soft keying), and its
options are those of train:

)");
    help += OnlyTaken(SoundOptionsHelp(), SignsDrillOptions());
    help += _(kSignTableHelp);
    help += _(R"(
Other options:
  -h, --help       show this help
  --version        show the version

Example, the first 5 signs of the Koch order at 25 WPM:
  tonvera-cli drill signs --koch 5 --wpm 25

Exit status: 0 the drill was kept, 1 no sound output, no answer was given or
the history could not be opened or written, 2 a malformed option or no
terminal, 130 stopped with Ctrl-C (nothing kept).
)");
    return help;
}

} // namespace

const std::vector<KnownOption> &SignsDrillOptions()
{
    static const std::vector<KnownOption> options = [] {
        std::vector<KnownOption> all = SoundOptions();
        all.insert(all.end(), {{"kind", 0, true, kCourseFallback},
                               {"koch", 0, true, kCourseFallback},
                               {"chars", 0, true, kCourseFallback},
                               {"latin", 0, false},
                               {"in-a-row", 0, true, "3"},
                               {"reaction-limit", 0, true, "1000"},
                               {"duration", 0, true, kNoFallback},
                               {"seed", 0, true, kClockFallback},
                               {"script", 0, true, kNoFallback},
                               {"help", 'h', false},
                               {"version", 0, false}});
        return all;
    }();
    return options;
}

namespace {

// The key typed names the sign when both share one code: a Latin K is
// right for a Cyrillic К.
bool SameSign(const std::string &typed, char sign, SignTable table)
{
    const std::string windows1251 = ToWindows1251(typed, TextEncoding::Utf8);
    if (windows1251.size() != 1)
        return false;
    return SameCode(windows1251[0], sign, table);
}

std::string Shown(char sign)
{
    return Windows1251ToTerminal(std::string(1, sign));
}

std::string SignList(std::string_view signs)
{
    std::string list;
    for (const char sign : signs)
        list.append(list.empty() ? "" : " ").append(Shown(sign));
    return list;
}

std::string SummaryText(const std::vector<SignSummary> &summary, int answers, int errors)
{
    const double accuracy = answers ? 100.0 * (answers - errors) / answers : 0;
    std::string text =
        Substituted(_("Answers: {1}, wrong: {2}, right: {3}%."),
                    {std::to_string(answers), std::to_string(errors), LocalDecimal(accuracy)}) +
        "\n";
    // TRANSLATORS: the columns' heads, each as wide as here (6, 9 and 7
    // characters): the signs' rows line up under them.
    text += _("sign  answers  wrong  median reaction");
    text += "\n";
    for (const SignSummary &sign : summary) {
        std::string row = Shown(sign.sign);
        row += "     ";
        std::string count = std::to_string(sign.answers);
        count.resize(std::max<std::size_t>(9, count.size()), ' ');
        std::string wrong = std::to_string(sign.errors);
        wrong.resize(std::max<std::size_t>(7, wrong.size()), ' ');
        row += count + wrong +
               (sign.medianReactionMs ? LocalMilliseconds(*sign.medianReactionMs) : LocalNone());
        text += row + "\n";
    }
    return text;
}

// The drill's lines on the terminal, as it goes.
class SignsOnTerminal : public SignsSessionView {
public:
    void Answered(char sign, const std::string &typed, bool right, double reactionMs) override
    {
        ShowNow(
            right
                ? Substituted(_("{1}  right, {2}"), {Shown(sign), LocalMilliseconds(reactionMs)}) +
                      "\n"
                : Substituted(_("{1}  wrong: it was {2}"), {Quoted(typed), Shown(sign)}) + "\n");
    }
    void Added(char sign) override
    {
        ShowNow(Substituted(_("New sign: {1}, sent next."), {Shown(sign)}) + "\n");
    }
    void Early(char) override
    {
        ShowNow(_("(a key before the sign's end is no answer)") + std::string("\n"));
    }
};

} // namespace

SignsDrillChoice SignsDrillSetup(const ParsedArgs &args)
{
    SignsDrillChoice choice;
    SignsSessionSetup &setup = choice.setup;
    setup.settings = TrainSound(args);
    if (args.Has("latin") && args.Has("chars"))
        throw UsageError(_("--latin applies to --kind and --koch, not to --chars"));
    setup.rules = {int(WholeNumber(args, "in-a-row", 1, 20)),
                   double(WholeNumber(args, "reaction-limit", 100, 10000))};
    setup.durationS = DurationOption(args);
    choice.order = std::string(
        KochOrderFor(setup.settings.signs, args.Has("latin") ? Script::Latin : Script::Cyrillic));
    if (args.Has("kind") || args.Has("koch") || args.Has("chars"))
        choice.chosen = SignsOption(args, TextEncoding::Auto);
    setup.sameSign = [table = setup.settings.signs](const std::string &typed, char sign) {
        return SameSign(typed, sign, table);
    };
    return choice;
}

namespace {

void Drill(const ParsedArgs &args)
{
    RefuseFiles(args);
    SignsDrillChoice choice = SignsDrillSetup(args);
    const std::optional<std::uint64_t> seed = SeedOption(args);
    const std::unique_ptr<DrillAnswers> answers = OpenDrillAnswers(args.Value("script"), kCommand);

    // Opened before the sound: a history that cannot be kept stops the
    // drill before the learner has answered anything.
    History history(DefaultHistoryPath(), HistoryAccess::Write);
    SignsSessionSetup &setup = choice.setup;
    ChooseStartingSigns(setup, history, choice.order, choice.chosen, OnStandardError(kCommand));
    RandomSource random = seed ? RandomSource(*seed) : RandomSource();
    SystemDrillSound sound(setup.settings);

    std::fputs(Substituted(_("Signs: {1}. Type each sign as you hear it; Esc or Ctrl-D ends the "
                             "drill, Ctrl-C ends it without keeping it."),
                           {SignList(setup.start)})
                   .append("\n")
                   .c_str(),
               stderr);
    SignsOnTerminal view;
    const SignsSessionResult result =
        RunSignsSession(setup, std::ref(random), sound, *answers, view);
    if (result.answers == 0)
        throw std::runtime_error(_("no sign was answered: the drill was not kept"));
    ShowThenKeep(SummaryText(result.summary, result.answers, result.errors), history,
                 result.lesson);
}

} // namespace

int RunSignsDrill(std::span<char *const> argv, const settings::SettingsFile &file)
{
    return RunDrillCommand(kCommand, SignsDrillOptions(), SignsDrillHelp, Drill, argv, file);
}

} // namespace tonvera::cli
