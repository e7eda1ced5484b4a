// tonvera-cli drill words: words at a rising speed, as drill calls sends
// calls: the built-in list of the learner's letters or --words FILE, only
// the words made of the learner's signs unless --all-words.

#include "Drills.h"
#include "Fallbacks.h"

#include "BuiltInWords.h"
#include "DrillRunner.h"
#include "InputFile.h"
#include "LearnerHistory.h"
#include "Options.h"
#include "RenderJob.h"
#include "SignOptions.h"
#include "SpeedDrill.h"
#include "TrainSound.h"
#include "Translation.h"

#include "CodeGroups.h"
#include "Course.h"
#include "DrillWords.h"
#include "KochOrder.h"
#include "LocaleText.h"
#include "TextEncoding.h"
#include "WordList.h"

#include <algorithm>
#include <cstdio>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "drill words";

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
    help += OnlyTaken(SoundOptionsHelp(), WordsDrillOptions());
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
        all.insert(all.end(), {{"words", 0, true, kBuiltInFallback},
                               {"all-words", 0, false},
                               {"kind", 0, true, kNoFallback},
                               {"koch", 0, true, kNoFallback},
                               {"chars", 0, true, kNoFallback},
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
    RefuseFiles(args);
    const std::optional<std::uint64_t> seed = SeedOption(args);
    RandomSource random = seed ? RandomSource(*seed) : RandomSource();
    SpeedSessionSetup setup = WordsDrillSetup(args, random);
    const std::size_t count = ItemCount(args);
    if (setup.items.size() < count)
        std::fputs(Substituted(P_("Only {1} word of the list has two signs or more of the signs "
                                  "taken: the drill sends {1}, not {2}.",
                                  "Only {1} words of the list have two signs or more of the signs "
                                  "taken: the drill sends {1}, not {2}.",
                                  static_cast<unsigned long>(setup.items.size())),
                               {std::to_string(setup.items.size()), std::to_string(count)})
                       .append("\n")
                       .c_str(),
                   stderr);
    RunSpeedDrill(SpeedItems::Words, args, std::move(setup));
}

} // namespace

SpeedSessionSetup WordsDrillSetup(const ParsedArgs &args, RandomSource &random)
{
    const KeyingSettings settings = TrainSound(args);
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
    const std::optional<std::string> signs =
        args.Has("all-words") ? std::nullopt : std::optional(LearnerSigns(args, order));
    std::vector<std::string> words =
        DrillWords(KeyableWords(list, settings.signs), signs, [&](std::string_view windows1251) {
            return LatinByCode(windows1251, settings.signs);
        });
    if (words.empty() && signs)
        throw std::runtime_error(
            Substituted(_("no word of two signs or more in the list is made of the signs {1} alone "
                          "(--all-words takes them all)"),
                        {Windows1251ToTerminal(*signs)}));
    if (words.empty())
        throw std::runtime_error(_("no word of two signs or more in the list can be keyed"));
    // Fisher-Yates, with the drill's draws.
    for (std::size_t i = words.size(); i > 1; --i)
        std::swap(words[i - 1], words[std::size_t(random(int(i)))]);
    words.resize(std::min(words.size(), ItemCount(args)));
    return SpeedDrillSetup(SpeedItems::Words, args, settings, std::move(words));
}

int RunWordsDrill(std::span<char *const> argv, const settings::SettingsFile &file)
{
    return RunDrillCommand(kCommand, WordsDrillOptions(), WordsDrillHelp, Drill, argv, file);
}

} // namespace tonvera::cli
