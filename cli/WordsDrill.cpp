// tonvera-cli drill words: words at a rising speed, as drill calls sends
// calls: the built-in list of the learner's letters or --words FILE, only
// the words made of the learner's signs unless --all-words.

#include "Drills.h"

#include "BuiltInWords.h"
#include "InputFile.h"
#include "LessonRecord.h"
#include "Options.h"
#include "RenderJob.h"
#include "SignOptions.h"
#include "SignalCleanup.h"
#include "SpeedDrill.h"
#include "TrainSound.h"
#include "Translation.h"

#include "CodeGroups.h"
#include "Course.h"
#include "KochOrder.h"
#include "LocaleText.h"
#include "TextEncoding.h"
#include "WordList.h"

#include <algorithm>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "drill words";
constexpr std::string_view kSource = "drill-words";

std::string WordsDrillHelp()
{
    std::string help = _(R"(Usage: tonvera-cli drill words [options]

Words at a speed that follows the learner, as drill calls sends calls: each
word is sent once through the system's sound at the current speed; type it
and Enter. A right word raises the speed by a step, a wrong one lowers it
and shows the word; F6, or ? and Enter, replays it once at half its points,
which are counted as drill calls counts them. The words come from the
built-in list of common Russian words (English with --latin), or from
--words FILE, and only those made of your signs: your Koch course's, as
train would take them, or those of --koch, --chars or --kind.

Options:
  --words FILE       words from FILE, one a line (UTF-8 or Windows-1251)
  --all-words        every word of the list, whatever its signs
  --koch N           the first N signs of the Koch order
  --chars SET        the signs of SET
  --kind K           digits, letters or mixed
  --latin            Latin letters and the English list instead of Cyrillic
  --count N          words, 1 to 1000 (default 50)
  --start-wpm W      the first word's speed, 5 to 60 WPM (default 20)
  --step S           the speed's step, 1 to 10 WPM (default 2); the speed
                     stays within 5 and 60 WPM
  --seed N           a whole number that makes the words reproducible
  --script FILE      timed answers instead of the keys, as drill signs takes
                     them (one a line, "DELAY ANSWER"; ? replays)

The sound is train's (a 700 Hz tone, soft keying) at the drill's speed,
without Farnsworth timing; its options are those of train but --wpm, --dot
and --farnsworth:

)");
    help += OnlyTaken(_(kSoundOptionsHelp), WordsDrillOptions());
    help += _(kSignTableHelp);
    help += _(R"(
Other options:
  -h, --help       show this help
  --version        show the version

Example, English words of the first 15 signs of the Koch order:
  tonvera-cli drill words --latin --koch 15

Exit status: 0 the drill was kept, 1 no sound output, nothing was answered,
no word of the list is made of the signs, or the history could not be
opened or written, 2 a malformed option or no terminal, 130 stopped with
Ctrl-C (nothing kept).
)");
    return help;
}

} // namespace

const std::vector<KnownOption> &WordsDrillOptions()
{
    static const std::vector<KnownOption> options = [] {
        std::vector<KnownOption> all = SpeedSoundOptions();
        all.insert(all.end(), {{"words"},
                               {"all-words", 0, false},
                               {"kind"},
                               {"koch"},
                               {"chars"},
                               {"latin", 0, false}});
        all.insert(all.end(), SpeedDrillOptions().begin(), SpeedDrillOptions().end());
        return all;
    }();
    return options;
}

namespace {

// The learner's signs: the options', else the course's level.
std::string LearnerSigns(const ParsedArgs &args, std::string_view order)
{
    if (args.Has("kind") || args.Has("koch") || args.Has("chars"))
        return SignsOption(args, TextEncoding::Auto);
    return std::string(order.substr(
        0, std::size_t(CurrentLevel(StandingOf(ReadLearnerRecord(kCommand).course), order))));
}

void Drill(const ParsedArgs &args)
{
    const KeyingSettings settings = TrainSound(args);
    if (!args.Positional().empty())
        throw UsageError(Substituted(_("unexpected argument {1} (a drill reads no file)"),
                                     {Quoted(args.Positional().front())}));
    if (args.Has("latin") && args.Has("chars"))
        throw UsageError(_("--latin applies to --kind and --koch, not to --chars"));
    const bool latin = args.Has("latin");
    const std::string_view order =
        KochOrderFor(settings.signs, latin ? Script::Latin : Script::Cyrillic);
    const std::optional<std::string> file = args.Value("words");
    const std::string list =
        file ? ToWindows1251(InputFile(*file, kCommand).ReadAll(), TextEncoding::Auto)
             : ToWindows1251(latin ? BuiltInEnglishWords() : BuiltInRussianWords(),
                             TextEncoding::Utf8);
    std::vector<std::string> words = KeyableWords(list, settings.signs);
    if (!args.Has("all-words")) {
        const std::string signs = LearnerSigns(args, order);
        const std::string codes = LatinByCode(signs, settings.signs);
        std::erase_if(words, [&](const std::string &word) {
            const std::string latinWord = LatinByCode(word, settings.signs);
            return latinWord.find_first_not_of(codes) != std::string::npos;
        });
        if (words.empty())
            throw std::runtime_error(Substituted(
                _("no word of the list is made of the signs {1} alone (--all-words takes them "
                  "all)"),
                {Windows1251ToTerminal(signs)}));
    } else if (words.empty()) {
        throw std::runtime_error(_("no word of the list can be keyed"));
    }
    const std::optional<std::uint64_t> seed = SeedOption(args);
    RandomSource random = seed ? RandomSource(*seed) : RandomSource();
    // Fisher-Yates, with the drill's draws.
    for (std::size_t i = words.size(); i > 1; --i)
        std::swap(words[i - 1], words[std::size_t(random(int(i)))]);
    words.resize(std::min(words.size(), ItemCount(args)));
    const std::string intro =
        P_("{1} word from {2} WPM. Type it and Enter; F6 or ? replays it once at half the "
           "points, Esc or Ctrl-D ends the drill, Ctrl-C ends it without keeping it.",
           "{1} words from {2} WPM. Type each word and Enter; F6 or ? replays it once at half "
           "the points, Esc or Ctrl-D ends the drill, Ctrl-C ends it without keeping it.",
           static_cast<unsigned long>(words.size()));
    RunSpeedDrill({kCommand, kSource, intro,
                   _("Words: {1}, right: {2}. Points: {3}. Speed: from {4} WPM, fastest {5} WPM, "
                     "last {6} WPM.")},
                  args, settings, std::move(words));
}

} // namespace

int RunWordsDrill(std::span<char *const> argv, const settings::SettingsFile &file)
{
    return RunReporting(kCommand, [&] {
        const ParsedArgs args(WordsDrillOptions(), argv, file, kCommand);
        if (const auto status = AnswerHelpOrVersion(args, kCommand, WordsDrillHelp()))
            return *status;
        InstallInterruptCleanup(); // Ctrl-C: the sound stops, nothing is kept
        Drill(args);
        return kExitOk;
    });
}

} // namespace tonvera::cli
