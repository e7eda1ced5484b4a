#include "PileupSession.h"

#include "TextEncoding.h"

#include <cmath>

namespace tonvera {

PileupSessionResult RunPileupSession(const PileupSessionSetup &setup, const DrawIndex &draw,
                                     std::function<std::string()> nextCall, PileupSounder &sound,
                                     DrillAnswers &answers, PileupSessionView &view)
{
    Pileup pileup(setup.stations, draw, std::move(nextCall));
    const DrillTime started = DrillClock::now();
    const DrillTime deadline =
        started + std::chrono::milliseconds(std::int64_t(setup.durationS * 1000));
    PileupSessionResult result;
    std::string worked, typed;
    while (DrillClock::now() < deadline) {
        const DrillTime heard = sound.Call(pileup.Calling());
        view.Asking();
        const std::optional<DrillAnswer> answer = answers.Line(heard, deadline);
        if (!answer) {
            view.Stopped();
            break;
        }
        const std::string call = setup.byCode(ToWindows1251(answer->text, TextEncoding::Utf8));
        const Pileup::Outcome outcome = pileup.Answer(call);
        if (!call.ends_with('?')) {
            ++result.answered;
            typed.append(typed.empty() ? "" : " ").append(answer->text);
        }
        if (outcome.reply == Pileup::Reply::Worked) {
            worked.append(worked.empty() ? "" : " ").append(outcome.worked.call);
            view.Worked(outcome.worked.call);
            Caller report = outcome.worked;
            report.call = std::string(kPileupReport);
            report.de = false;
            report.startMs = report.joinMs = 0;
            sound.Report(report);
        } else if (call.ends_with('?')) {
            view.PartAsked(call.substr(0, call.size() - 1),
                           outcome.reply == Pileup::Reply::Again ? pileup.Calling().size() : 0);
        } else {
            view.NoAnswer();
        }
    }
    result.worked = pileup.Worked();
    result.wrong = pileup.Wrong();
    if (result.answered == 0)
        return result;

    const double hours = std::chrono::duration<double>(DrillClock::now() - started).count() / 3600;
    result.rate = int(std::lround(pileup.Worked() / hours));
    result.errorRate = 100.0 * pileup.Wrong() / result.answered;
    Lesson &lesson = result.lesson;
    lesson.source = "drill-pileup";
    lesson.wpm = setup.settings.CharacterWpm();
    lesson.spacing = setup.settings.spacing == Spacing::Standard ? "standard" : "classic";
    lesson.sent = worked;
    lesson.copied = typed;
    lesson.signs = result.answered;
    lesson.errors = pileup.Wrong();
    lesson.accuracy = 100 - result.errorRate;
    lesson.score = result.rate;
    lesson.conditions = setup.conditions;
    return result;
}

} // namespace tonvera
