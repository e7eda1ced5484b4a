// tonvera-cli train: one practice session. It chooses the lesson from the
// learner's history (the Koch level reached, the signs most often wrong),
// plays it through the system's sound, reads what the learner copied,
// checks it, keeps it in the history and says what to do next.

#include "Commands.h"
#include "ConditionOptions.h"
#include "CopyReport.h"
#include "CourseLesson.h"
#include "Fallbacks.h"
#include "InputFile.h"
#include "KochAdvice.h"
#include "LearnerHistory.h"
#include "LessonAnnouncement.h"
#include "LessonContent.h"
#include "LessonOptions.h"
#include "LocalNumbers.h"
#include "Options.h"
#include "OutputFile.h"
#include "PlayLesson.h"
#include "RenderJob.h"
#include "SignOptions.h"
#include "SignalCleanup.h"
#include "TextEncoding.h"
#include "TrainLesson.h"
#include "TrainSound.h"
#include "Translation.h"
#include "TypedCopy.h"

#include "AdaptiveDraw.h"
#include "Course.h"
#include "History.h"
#include "KochOrder.h"
#include "LocaleText.h"
#include "RampedKeyer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "train";

// The sound of a lesson with no sound options given, as its help names it.
KeyingSettings TrainDefaults()
{
    KeyingSettings defaults;
    defaults.toneFrequency = kTrainFreq;
    defaults.wpm = kTrainWpm;
    defaults.spacing = Spacing::Standard;
    defaults.effectiveWpm = kTrainFarnsworth;
    defaults.rampMs = kTrainRampMs;
    return defaults;
}

std::string TrainHelp()
{
    std::string help = _(R"(Usage: tonvera-cli train [options]

One practice session: chooses a lesson, plays it through the system's sound
(as play does), then reads what you copied, checks it as check does, keeps it
in your history and says what to do next.

By default the lesson is the next of your Koch course: 2 signs to start with,
one more after a course lesson of at least 50 signs sent at 20 WPM or faster
scored at least 90 % (a shorter or slower lesson does not count: the Koch
method teaches each sign at full speed). After the last sign of the order none
is new; the advice says what comes next. The course follows the Koch order
with punctuation when --signs is given (41 signs in Latin, 46 in Cyrillic),
else the order of letters and digits (36, 41). Its signs are drawn weighted
towards those you got wrong in your last 10 lessons (no sign is ever left out;
the new sign at most twice as often as the others on average, any other at
most three times). The announcement names the lesson's signs and its new one,
which is first heard alone three times.

On a terminal you copy as you listen, blank lines as you like; once the
sound has ended, an empty line or Ctrl-D ends the copy, and whatever else was
typed is discarded, never left for the shell. Otherwise the copy is read from
standard input after the sound. An empty copy is no lesson: on a terminal
you are asked whether to keep it (default no); from a pipe nothing is kept
and the exit status is 1. Ctrl-C ends the session without keeping it.

The lesson (--koch, --chars, --kind, --words, --calls and --qso make it a
review or drill: it is kept and progress shows it, but it never moves the
course level):
  --koch N         the first N signs of the Koch order instead of your level
                   (see groups)
  --chars SET      the signs of SET instead
  --kind K         digits, letters or mixed instead
  --words FILE     words drawn from FILE, one a line, as groups --words
  --calls          amateur callsigns, as groups --calls
  --qso            whole contacts, as groups --qso (default 1)
  --latin          Latin letters instead of Cyrillic (--kind, --koch, --qso)
  --groups G       number of groups, 1 to 10000 (default 10)
  --size S         signs in each group, 1 to 10 (default 5), or a range such
                   as 3-7
  --duration T     instead of --groups: a lesson that lasts T at the sound
                   options' speed, or on the speeds of --speed-up (90s, 5m,
                   1h; up to 10h), as groups --duration does
  --seed N         a whole number that makes the lesson reproducible for a
                   given history (default: seeded from the clock)
  --no-intro       no new sign heard alone before the lesson
  --course-wpm W   the course's speed, 5 to 60 WPM (default 20): a course
                   lesson whose signs were slower does not count
  --level N        stand at Koch level N of the course from now on, as a
                   learner coming from another course or back from a break
                   would: kept in your history as your choice (config set
                   level N chooses it too), not as lessons; the course goes
                   on from it as ever. A level set in the settings file is
                   chosen once, while it differs from your last choice

The sound: a learner's start, unlike render and play, whose defaults below
are the window's: signs at 20 WPM, gaps stretched to 10 WPM overall, soft
keying and a 700 Hz tone, as --wpm 20 --farnsworth 10 --spacing standard
--ramp 5 --freq 700 would give. Each option given replaces its default, and a
default that the options given rule out is dropped: --dot or --speed-up sets
the speed instead of --wpm 20; --spacing classic, --speed-up, or signs at 10
WPM or slower take no Farnsworth timing (give --farnsworth equal to --wpm
for none); a --farnsworth above 20 raises the signs to it.

)");
    // The options train shares with render and play, in their words.
    help += SoundOptionsHelp(TrainDefaults());
    help += _(kSignTableHelp);
    help += "\n";
    help += _(kConditionOptionsHelp);
    help += "\n";
    help += _(kSpeedUpHelp);
    help += _(R"(
Other options:
  -h, --help       show this help
  --version        show the version

The history is $XDG_DATA_HOME/tonvera/history.sqlite3
(~/.local/share/tonvera/history.sqlite3 by default); see progress.

A procedure sign in the copy is judged by its code: for <AR> sent, +, <AR>
or AR written as a word of its own are right, as are = for <BT> and ( for
<KN>.

Examples, signs at 25 WPM and 12 WPM overall, a 600 Hz tone; then a contact
in English with punctuation and procedure signs:
  tonvera-cli train --wpm 25 --farnsworth 12 --freq 600
  tonvera-cli train --qso --latin --signs itu

Exit status: 0 the lesson was checked and kept, 1 no sound output, the copy
was empty or could not be read, or the history could not be opened or
written (it is then left as it was), 2 a malformed option, 130 stopped with
Ctrl-C (nothing kept).
)");
    return help;
}

} // namespace

const std::vector<KnownOption> &TrainOptions()
{
    static const std::vector<KnownOption> options = [] {
        std::vector<KnownOption> all = SoundOptions();
        all.insert(all.end(), ConditionOptions().begin(), ConditionOptions().end());
        all.insert(all.end(), {{"kind", 0, true, kCourseFallback},
                               {"koch", 0, true, kCourseFallback},
                               {"chars", 0, true, kCourseFallback},
                               {"latin", 0, false},
                               {"groups", 0, true, "10"},
                               {"size"},
                               {"duration", 0, true, kNoFallback},
                               {"seed", 0, true, kClockFallback},
                               {"no-intro", 0, false},
                               {"level", 0, true, kHistoryFallback},
                               {"course-wpm"},
                               {"words", 0, true, kNoFallback},
                               {"calls", 0, false},
                               {"qso", 0, false},
                               {"help", 'h', false},
                               {"version", 0, false}});
        return all;
    }();
    return options;
}

namespace {

// --level N, when it chooses anew: always from the command line, from the
// settings file only while it differs from the learner's last choice (else
// every lesson would start the course there again). A review or drill
// chooses nothing. Throws UsageError.
std::optional<int> LevelChosen(const ParsedArgs &args, const History &history,
                               std::string_view order, bool review)
{
    if (!args.Has("level"))
        return std::nullopt;
    const bool fromFile = args.FileLine("level").has_value();
    if (review && !fromFile)
        throw UsageError(_("--level sets where the course stands; a lesson of --koch, --chars, "
                           "--kind, --words, --calls or --qso is no course lesson"));
    const int level =
        int(WholeNumber(args, "level", kFirstKochLevel, kFirstKochLevel, int(order.size())));
    if (review)
        return std::nullopt;
    if (fromFile) {
        const std::optional<LevelChoice> last = history.LastLevelChoice();
        if (last && last->level == level)
            return std::nullopt;
    }
    return level;
}

// An empty copy is kept only when the learner, on a terminal, says so.
void KeepOnlyIfWanted(const std::string &copied, TypedCopy *typing)
{
    if (!IsEmptyCopy(copied))
        return;
    bool keep = false;
    if (typing) {
        const std::optional<std::string> answer =
            typing->Answer(_("Nothing was copied. Keep this lesson anyway, scored 0%? [y/N] "));
        keep = answer && ::rpmatch(answer->c_str()) == 1;
    }
    if (!keep)
        throw std::runtime_error(_("the copy is empty: the lesson was not kept"));
}

void Train(const ParsedArgs &args)
{
    KeyingSettings settings = TrainSound(args);
    const BandConditions conditions = ParseConditions(args, settings);
    if (!args.Positional().empty())
        throw UsageError(Substituted(_("unexpected argument {1} (train reads no file)"),
                                     {Quoted(args.Positional().front())}));
    const TrainLesson chosen = TrainLessonOf(args);
    const Content content = chosen.content;

    // Opened before the sound: a history that cannot be kept stops the
    // session before the learner has listened to anything.
    History history(DefaultHistoryPath(), HistoryAccess::Write);
    const std::string_view order =
        KochOrderFor(settings.signs, args.Has("latin") ? Script::Latin : Script::Cyrillic);
    std::vector<PastLesson> course = CourseLessons(history, kCommand);
    const std::optional<int> level = LevelChosen(args, history, order, chosen.Review());
    if (level)
        course.insert(course.begin(), {std::string(kLevelChoiceSource), level, "", 0, 0, {}, {}});
    const LessonPlan plan = TrainPlan(chosen, course, order, CourseWpmOption(args));
    RandomSource random = chosen.seed ? RandomSource(*chosen.seed) : RandomSource();
    const NextGroup next =
        TrainGroups(chosen, plan, history, settings, kCommand,
                    [](const std::string &message) { PrintWarning(kCommand, message); });
    const std::string text =
        BuildLesson(next, chosen.groups, chosen.duration, settings, std::ref(random));

    const std::string newSigns = NewSigns(plan);
    const bool intro = !newSigns.empty() && !args.Has("no-intro");
    const std::string announcement =
        LessonAnnouncement(plan, content, chosen.groups, chosen.size, chosen.duration, settings) +
        ListenLine(newSigns, intro);
    // On a terminal the copy is read as it is typed, from the lesson's start.
    std::optional<TypedCopy> typing;
    const bool terminal = ::isatty(STDIN_FILENO);
    // Announced once there is sound, so that without it play's message is
    // the only line.
    const SessionSound sound = SoundOf(settings, conditions, intro);
    PlayLesson(
        intro ? IntroOf(newSigns) : "", text, sound.intro, sound.introConditions, sound.lesson,
        conditions, [&] { std::fputs(announcement.c_str(), stderr); },
        [&] {
            if (!terminal)
                return;
            typing.emplace(STDIN_FILENO);
            std::fputs(_("Copy as you hear it; once the sound has ended, an empty line or Ctrl-D "
                         "ends the copy.\n"),
                       stderr);
        });
    if (typing && typing->SoundEnded())
        std::fputs(_("\n(The sound has ended: an empty line or Ctrl-D ends the copy.)\n"), stderr);
    const std::string copied = ToWindows1251(
        typing ? typing->Finish() : InputFile("-", kCommand).ReadAll(), TextEncoding::Auto);
    KeepOnlyIfWanted(copied, typing ? &*typing : nullptr);
    const CopyCheck check = CheckCopy(text, copied, settings.signs);
    const Lesson lesson =
        CheckedLesson(plan, check, text, copied, settings, ConditionsText(conditions));

    std::string result = Report(check);
    if (!plan.course)
        result
            .append(content == Content::Signs
                        ? _("A review: kept, but it does not move the course level.")
                        : _("A drill: kept, but it does not move the course level."))
            .append("\n");
    result +=
        Substituted(_("next: {1}"),
                    {AdviceText(AdviceAfter(lesson, std::move(course), order), Reader::Person)}) +
        "\n";
    // Shown before it is kept, so that a history that fails now loses no copy.
    if (const std::optional<std::string> failure = WriteOut(result))
        throw std::runtime_error(Substituted(_("{1}; the lesson was not kept"), {*failure}));
    if (level)
        history.ChooseLevel(*level);
    history.Record(lesson);
}

} // namespace

int RunTrain(std::span<char *const> argv, const settings::SettingsFile &file)
{
    return RunReporting(kCommand, [&] {
        const ParsedArgs args(TrainOptions(), argv, file, kCommand);
        if (const auto status = AnswerHelpOrVersion(args, kCommand, TrainHelp()))
            return *status;
        InstallInterruptCleanup(); // Ctrl-C: the sound stops, nothing is kept
        Train(args);
        return kExitOk;
    });
}

} // namespace tonvera::cli
