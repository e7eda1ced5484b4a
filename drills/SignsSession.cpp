#include "SignsSession.h"

#include "TextEncoding.h"

#include <algorithm>

namespace tonvera {

SignsSessionResult RunSignsSession(const SignsSessionSetup &setup, const DrawIndex &draw,
                                   DrillSounder &sound, DrillAnswers &answers,
                                   SignsSessionView &view)
{
    SignDrill drill(setup.start, setup.waiting, setup.rules, setup.inARow);
    if (const std::optional<char> added = drill.AddIfMastered())
        view.Added(*added);
    std::optional<DrillTime> deadline;
    if (setup.durationS)
        deadline =
            DrillClock::now() + std::chrono::milliseconds(std::int64_t(*setup.durationS * 1000));
    SignsSessionResult result;
    std::string sent, typed;
    for (;;) {
        if (deadline && DrillClock::now() >= *deadline)
            break;
        const char sign = drill.Next(draw);
        const DrillTime soundEnd = sound.Send(std::string(1, sign), setup.settings.wpm);
        std::optional<DrillAnswer> answer = answers.Key(soundEnd, deadline);
        // A key pressed before the sign's last element was heard answers
        // nothing: it was typed ahead, or by a guess.
        for (bool early = false; answer && answer->at < soundEnd; early = true) {
            if (!early)
                view.Early(sign);
            answer = answers.Key(soundEnd, deadline);
        }
        if (!answer)
            break;
        const double ms =
            std::max(0.0, std::chrono::duration<double, std::milli>(answer->at - soundEnd).count());
        const bool right = setup.sameSign(answer->text, sign);
        const SignDrill::Outcome outcome = drill.Answer(right, ms);
        ++result.answers;
        result.errors += right ? 0 : 1;
        sent.append(sent.empty() ? "" : " ").push_back(sign);
        typed.append(typed.empty() ? "" : " ").append(answer->text);
        view.Answered(sign, answer->text, right, ms);
        if (outcome.added)
            view.Added(*outcome.added);
    }
    result.summary = drill.Summary();
    if (result.answers == 0)
        return result;

    Lesson &lesson = result.lesson;
    lesson.source = "drill-signs";
    lesson.signSet = Windows1251ToUtf8(drill.Signs());
    lesson.wpm = setup.settings.CharacterWpm();
    lesson.spacing = setup.settings.spacing == Spacing::Standard ? "standard" : "classic";
    lesson.sent = Windows1251ToUtf8(sent);
    lesson.copied = typed;
    lesson.signs = result.answers;
    lesson.errors = result.errors;
    lesson.accuracy = 100.0 * (result.answers - result.errors) / result.answers;
    for (const SignSummary &sign : result.summary)
        lesson.bySign.push_back({Windows1251ToUtf8(std::string(1, sign.sign)), sign.answers,
                                 sign.errors, sign.medianReactionMs});
    for (const auto &[sign, inARow] : drill.InARow())
        lesson.drilled.push_back({Windows1251ToUtf8(std::string(1, sign)), inARow});
    return result;
}

std::string GrownSet(std::string start, std::string_view order, std::string_view drilled)
{
    for (const char sign : order) {
        if (start.find(sign) != std::string::npos)
            continue;
        if (drilled.find(sign) == std::string_view::npos)
            break;
        start += sign;
    }
    return start;
}

} // namespace tonvera
