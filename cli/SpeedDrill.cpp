#include "SpeedDrill.h"
#include "Fallbacks.h"

#include "DrillRunner.h"
#include "LocalNumbers.h"
#include "RenderJob.h"
#include "TerminalAnswers.h"
#include "Translation.h"

#include "History.h"
#include "LocaleText.h"
#include "SignTables.h"
#include "SpeedLadder.h"
#include "SpeedSession.h"
#include "TextEncoding.h"

#include <cstdio>

namespace tonvera::cli {

const std::vector<KnownOption> &SpeedSoundOptions()
{
    static const std::vector<KnownOption> options = [] {
        std::vector<KnownOption> all;
        for (const KnownOption &option : SoundOptions())
            if (option.name != "wpm" && option.name != "dot" && option.name != "farnsworth")
                all.push_back(option);
        return all;
    }();
    return options;
}

const std::vector<KnownOption> &SpeedDrillOptions()
{
    static const std::vector<KnownOption> options = {{"count", 0, true, "50"},
                                                     {"start-wpm", 0, true, "20"},
                                                     {"step", 0, true, "2"},
                                                     {"seed", 0, true, kClockFallback},
                                                     {"script", 0, true, kNoFallback},
                                                     {"help", 'h', false},
                                                     {"version", 0, false}};
    return options;
}

std::size_t ItemCount(const ParsedArgs &args)
{
    return std::size_t(WholeNumber(args, "count", 1, 1000));
}

namespace {

const char *Command(SpeedItems kind)
{
    return kind == SpeedItems::Calls ? "drill calls" : "drill words";
}

// {1} items from {2}, the first speed.
std::string Intro(SpeedItems kind, std::size_t count)
{
    const auto n = static_cast<unsigned long>(count);
    if (kind == SpeedItems::Calls)
        return P_("{1} call from {2}. Type it and Enter; F6 or ? replays it once at half the "
                  "points, Esc or Ctrl-D ends the drill, Ctrl-C ends it without keeping it.",
                  "{1} calls from {2}. Type each call and Enter; F6 or ? replays it once at "
                  "half the points, Esc or Ctrl-D ends the drill, Ctrl-C ends it without keeping "
                  "it.",
                  n);
    return P_("{1} word from {2}. Type it and Enter; F6 or ? replays it once at half the "
              "points, Esc or Ctrl-D ends the drill, Ctrl-C ends it without keeping it.",
              "{1} words from {2}. Type each word and Enter; F6 or ? replays it once at half "
              "the points, Esc or Ctrl-D ends the drill, Ctrl-C ends it without keeping it.",
              n);
}

// {1} items, {2} right, {3} points, {4} the first speed, {5} the fastest,
// {6} the last.
std::string Summary(SpeedItems kind)
{
    return kind == SpeedItems::Calls
               ? _("Calls: {1}, right: {2}. Points: {3}. Speed: from {4}, fastest {5}, last {6}.")
               : _("Words: {1}, right: {2}. Points: {3}. Speed: from {4}, fastest {5}, last {6}.");
}

// The drill's lines on the terminal, as it goes.
class SpeedOnTerminal : public SpeedSessionView {
public:
    void Asking(std::size_t number, std::size_t count, int wpm) override
    {
        ShowNow(Substituted(_("{1}/{2} at {3}: "),
                            {std::to_string(number), std::to_string(count), LocalSpeed(wpm)}));
    }
    void Replaying() override { ShowNow(_("(again) ")); }
    void Answered(const std::string &item, const std::string &typed, bool right,
                  int points) override
    {
        const std::string shown = Windows1251ToTerminal(item);
        if (right)
            ShowNow(Substituted(_("{1}  right, {2} points"), {shown, std::to_string(points)}) +
                    "\n");
        else
            ShowNow(Substituted(_("{1}  wrong: it was {2}, {3} points"),
                                {Quoted(typed), shown, std::to_string(points)}) +
                    "\n");
    }
    void Stopped() override { ShowNow("\n"); }
};

} // namespace

SpeedSessionSetup SpeedDrillSetup(SpeedItems kind, const ParsedArgs &args, KeyingSettings settings,
                                  std::vector<std::string> items)
{
    settings.effectiveWpm = 0;
    SpeedSessionSetup setup;
    setup.source = kind == SpeedItems::Calls ? "drill-calls" : "drill-words";
    setup.startWpm = int(WholeNumber(args, "start-wpm", kSlowestDrillWpm, kFastestDrillWpm));
    setup.stepWpm = int(WholeNumber(args, "step", 1, 10));
    setup.settings = settings;
    setup.byCode = [table = settings.signs](std::string_view windows1251) {
        return LatinByCode(windows1251, table);
    };
    setup.items = std::move(items);
    return setup;
}

void RunSpeedDrill(SpeedItems kind, const ParsedArgs &args, SpeedSessionSetup setup)
{
    const std::size_t count = setup.items.size();
    const std::unique_ptr<DrillAnswers> answers =
        OpenDrillAnswers(args.Value("script"), Command(kind));

    // Opened before the sound: a history that cannot be kept stops the
    // drill before the learner has answered anything.
    History history(DefaultHistoryPath(), HistoryAccess::Write);
    SystemDrillSound sound(setup.settings);
    std::fputs(Substituted(Intro(kind, count), {std::to_string(count), LocalSpeed(setup.startWpm)})
                   .append("\n")
                   .c_str(),
               stderr);
    SpeedOnTerminal view;
    const SpeedSessionResult result = RunSpeedSession(setup, sound, *answers, view);
    if (result.items == 0)
        throw std::runtime_error(_("nothing was answered: the drill was not kept"));
    ShowThenKeep(
        Substituted(Summary(kind), {std::to_string(result.items), std::to_string(result.right),
                                    std::to_string(result.points), LocalSpeed(result.startWpm),
                                    LocalSpeed(result.fastestWpm), LocalSpeed(result.lastWpm)}) +
            "\n",
        history, result.lesson);
}

} // namespace tonvera::cli
