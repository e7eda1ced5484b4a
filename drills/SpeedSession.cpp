/*
 * Takes each item through sending, one typed line, scoring and a speed step, then sums the
 * answered items into one lesson. The ladder alone sets the speed and moves only after an item is
 * scored, so a replay sounds at the same speed as the first sending. Stopping early keeps the
 * items answered so far; the one left open counts nowhere.
 */
#include "SpeedSession.h"

#include "CallScore.h"
#include "SpeedLadder.h"

#include "TextEncoding.h"

#include <algorithm>

namespace tonvera {

namespace {

// A call or a word holds no blank: one typed before, inside or after it is
// no error.
std::string WithoutBlanks(std::string typed)
{
    std::erase_if(typed, [](char c) { return c == ' ' || c == '\t'; });
    return typed;
}

} // namespace

SpeedSessionResult RunSpeedSession(const SpeedSessionSetup &setup, DrillSounder &sound,
                                   DrillAnswers &answers, SpeedSessionView &view)
{
    SpeedLadder ladder(setup.startWpm, setup.stepWpm);
    SpeedSessionResult result;
    // The ladder's speed, not the setup's, which it may have brought within its bounds: 70 asked
    // for starts at 60.
    result.startWpm = ladder.Wpm();
    int letters = 0, wrongLetters = 0;
    std::string sent, copied; // UTF-8
    for (const std::string &item : setup.items) {
        const int wpm = ladder.Wpm();
        view.Asking(std::size_t(result.items) + 1, setup.items.size(), wpm);
        std::optional<DrillAnswer> answer = answers.Line(sound.Send(item, wpm), std::nullopt);
        bool replayed = false;
        if (answer && answer->text == DrillAnswers::kReplay) {
            replayed = true;
            view.Replaying();
            answer = answers.Line(sound.Send(item, wpm), std::nullopt);
            // A second replay is no answer: the item counts as missed.
            if (answer && answer->text == DrillAnswers::kReplay)
                answer->text.clear();
        }
        if (!answer) {
            view.Stopped();
            break;
        }
        answer->text = WithoutBlanks(std::move(answer->text));
        const int wrong = LettersWrong(
            setup.byCode(ToWindows1251(answer->text, TextEncoding::Utf8)), setup.byCode(item));
        const int points = CallPoints(wpm, int(item.size()), wrong, replayed);
        ++result.items;
        result.fastestWpm = std::max(result.fastestWpm, wpm);
        result.lastWpm = wpm;
        result.points += points;
        letters += int(item.size());
        // Capped so that an item never costs more than its own letters: 7 wrong on a 5-letter call
        // adds 5, and the accuracy cannot fall below 0.
        wrongLetters += std::min(wrong, int(item.size()));
        sent.append(sent.empty() ? "" : " ").append(Windows1251ToUtf8(item));
        copied.append(copied.empty() ? "" : " ").append(answer->text);
        if (wrong == 0) {
            ++result.right;
            ladder.Right();
        } else {
            ladder.Wrong();
        }
        view.Answered(item, answer->text, wrong == 0, points);
    }
    // With nothing answered the lesson stays as constructed, and letters is still 0, which the
    // accuracy below divides by.
    if (result.items == 0)
        return result;

    Lesson &lesson = result.lesson;
    lesson.source = setup.source;
    lesson.wpm = result.startWpm;
    // From 20 in steps of 2, right answers at 20 and 22 give 22 here, though the ladder already
    // stands at 24.
    if (result.fastestWpm > result.startWpm)
        lesson.wpmTo = result.fastestWpm;
    lesson.spacing = setup.settings.spacing == Spacing::Standard ? "standard" : "classic";
    lesson.sent = sent;
    lesson.copied = copied;
    lesson.signs = letters;
    lesson.errors = wrongLetters;
    lesson.accuracy = 100.0 * (letters - wrongLetters) / letters;
    lesson.score = result.points;
    return result;
}

} // namespace tonvera
