#include "SpeedDrill.h"

#include "DrillAnswers.h"
#include "DrillSound.h"
#include "RenderJob.h"
#include "Translation.h"

#include "CallScore.h"
#include "History.h"
#include "LocaleText.h"
#include "SignTables.h"
#include "SpeedLadder.h"
#include "TextEncoding.h"

#include <algorithm>
#include <cstdio>

namespace tonvera::cli {

namespace {

struct Totals {
    int items = 0, right = 0, points = 0, letters = 0, wrongLetters = 0;
    std::string sent, copied; // UTF-8
};

} // namespace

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
    static const std::vector<KnownOption> options = {{"count"},
                                                     {"start-wpm"},
                                                     {"step"},
                                                     {"seed"},
                                                     {"script"},
                                                     {"help", 'h', false},
                                                     {"version", 0, false}};
    return options;
}

std::size_t ItemCount(const ParsedArgs &args)
{
    return std::size_t(WholeNumber(args, "count", 50, 1, 1000));
}

void RunSpeedDrill(const SpeedDrill &drill, const ParsedArgs &args, KeyingSettings settings,
                   std::vector<std::string> items)
{
    settings.effectiveWpm = 0;
    SpeedLadder ladder(int(WholeNumber(args, "start-wpm", 20, kSlowestDrillWpm, kFastestDrillWpm)),
                       int(WholeNumber(args, "step", 2, 1, 10)));
    const int startWpm = ladder.Wpm();
    DrillAnswers answers(args.Value("script"), drill.command);

    // Opened before the sound: a history that cannot be kept stops the
    // drill before the learner has answered anything.
    History history(DefaultHistoryPath(), HistoryAccess::Write);
    DrillSound sound(settings);
    std::fputs(Substituted(drill.intro, {std::to_string(items.size()), std::to_string(startWpm)})
                   .append("\n")
                   .c_str(),
               stderr);
    Totals totals;
    for (const std::string &item : items) {
        const int wpm = ladder.Wpm();
        ShowNow(Substituted(
            _("{1}/{2} at {3} WPM: "),
            {std::to_string(totals.items + 1), std::to_string(items.size()), std::to_string(wpm)}));
        std::optional<DrillAnswers::Answer> answer = answers.Line(sound.Send(item, wpm).lastEnd);
        bool replayed = false;
        if (answer && answer->text == DrillAnswers::kReplay) {
            replayed = true;
            ShowNow(_("(again) "));
            answer = answers.Line(sound.Send(item, wpm).lastEnd);
            // A second replay is no answer: the item counts as missed.
            if (answer && answer->text == DrillAnswers::kReplay)
                answer->text.clear();
        }
        if (!answer) {
            ShowNow("\n");
            break;
        }
        const int wrong = LettersWrong(
            LatinByCode(ToWindows1251(answer->text, TextEncoding::Utf8), settings.signs),
            LatinByCode(item, settings.signs));
        const int points = CallPoints(wpm, int(item.size()), wrong, replayed);
        const std::string shown = Windows1251ToTerminal(item);
        ++totals.items;
        totals.points += points;
        totals.letters += int(item.size());
        totals.wrongLetters += std::min(wrong, int(item.size()));
        totals.sent.append(totals.sent.empty() ? "" : " ").append(Windows1251ToUtf8(item));
        totals.copied.append(totals.copied.empty() ? "" : " ").append(answer->text);
        if (wrong == 0) {
            ++totals.right;
            ladder.Right();
            ShowNow(Substituted(_("{1}  right, {2} points"), {shown, std::to_string(points)}) +
                    "\n");
        } else {
            ladder.Wrong();
            ShowNow(Substituted(_("{1}  wrong: it was {2}, {3} points"),
                                {Quoted(answer->text), shown, std::to_string(points)}) +
                    "\n");
        }
    }
    if (totals.items == 0)
        throw std::runtime_error(_("nothing was answered: the drill was not kept"));

    Lesson lesson;
    lesson.source = std::string(drill.source);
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
        Substituted(drill.summary,
                    {std::to_string(totals.items), std::to_string(totals.right),
                     std::to_string(totals.points), std::to_string(startWpm),
                     std::to_string(ladder.Fastest()), std::to_string(ladder.Wpm())}) +
        "\n";
    // Shown before it is kept, so that a history that fails now loses no
    // result.
    if (const std::optional<std::string> failure = WriteOut(summary))
        throw std::runtime_error(Substituted(_("{1}; the drill was not kept"), {*failure}));
    history.Record(lesson);
}

} // namespace tonvera::cli
