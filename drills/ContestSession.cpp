#include "ContestSession.h"

#include "TextEncoding.h"

#include <algorithm>
#include <cstdio>

namespace tonvera {

namespace {

constexpr double kRateWindowS = 600;

std::string Copied(const ContestCopy &copy)
{
    return copy.call + " " + copy.report + " " + copy.exchange;
}

// The operator's report: 5NN and the own CQ zone, or the contact's number
// (three digits at least).
std::string Report(std::size_t number, ContestExchange exchange, const CallPlace &home)
{
    if (exchange == ContestExchange::Zone)
        return "5NN " + std::to_string(home.cqZone);
    char serial[16];
    std::snprintf(serial, sizeof serial, "%03zu", number);
    return std::string("5NN ") + serial;
}

} // namespace

ContestSessionResult RunContestSession(const ContestSessionSetup &setup, const DrawIndex &draw,
                                       std::function<std::string()> nextCall, ContestSounder &sound,
                                       DrillAnswers &answers, ContestSessionView &view)
{
    Contest contest(setup.activity, setup.lidsPercent, setup.exchange, draw, std::move(nextCall));
    const DrillTime started = DrillClock::now();
    const DrillTime deadline =
        started + std::chrono::milliseconds(std::int64_t(setup.durationS * 1000));
    const auto secondsAt = [&](DrillTime at) {
        return std::chrono::duration<double>(at - started).count();
    };
    const CallPlace home = HomeOf(setup.myCall);
    ContestSessionResult result;
    result.startedUtc = std::time(nullptr);
    std::vector<std::string> loggedCalls;
    const auto passOver = [&](DrillTime at) {
        if (const std::optional<ContestCaller> &answered = contest.Answered()) {
            result.contacts.push_back({answered->sent, std::nullopt, secondsAt(at)});
            contest.Leave();
        }
    };
    DrillTime heard = DrillClock::now();
    bool exchange = false;
    while (DrillClock::now() < deadline) {
        view.Asking(exchange);
        const std::optional<DrillAnswer> answer = answers.Line(heard, deadline);
        if (!answer) {
            passOver(DrillClock::now());
            view.Stopped();
            break;
        }
        const std::string line = setup.byCode(ToWindows1251(answer->text, TextEncoding::Utf8));
        if (line == kCallCq) {
            passOver(answer->at);
            exchange = false;
            view.CqCalled();
            sound.Send("CQ TEST", {});
            contest.Cq();
            heard = sound.Stations(contest.Round());
            continue;
        }
        if (exchange) {
            const ContestCaller station = *contest.Answered();
            if (line.empty() || line == DrillAnswers::kReplay) {
                Caller again = station.voice;
                again.call = "5NN " + station.sent.exchange;
                again.startMs = again.joinMs = 0;
                again.de = false;
                view.ExchangeAgain();
                heard = sound.Stations({again});
                continue;
            }
            const ContestCopy logged = ParseLogged(line, station.sent.call, setup.exchange);
            result.contacts.push_back({station.sent, logged, secondsAt(answer->at)});
            loggedCalls.push_back(logged.call);
            contest.Leave();
            exchange = false;
            const double now = secondsAt(answer->at);
            view.Logged(int(result.contacts.size()), logged,
                        RatePerHour(result.contacts, now, kRateWindowS),
                        RatePerHour(result.contacts, now, 0));
            sound.Send("TU TEST", {});
            contest.Cq();
            heard = sound.Stations(contest.Round());
            continue;
        }
        if (!contest.AnyoneCalling()) {
            view.NoOneCalls();
            continue;
        }
        if (line.empty() || line == DrillAnswers::kReplay) {
            view.PartAsked("", 0);
            heard = sound.Stations(contest.Round());
            continue;
        }
        const Contest::Outcome outcome = contest.Answer(line);
        switch (outcome.reply) {
        case Contest::Reply::Exchange:
            if (std::find(loggedCalls.begin(), loggedCalls.end(), line) != loggedCalls.end())
                view.Dupe(line);
            else
                view.Answered(line);
            sound.Send(line + " " + Report(result.contacts.size() + 1, setup.exchange, home),
                       contest.BreakingIn());
            heard = sound.Stations({outcome.station});
            exchange = true;
            break;
        case Contest::Reply::Repeat:
            view.Repeated();
            heard = sound.Stations({outcome.station});
            break;
        case Contest::Reply::Again:
            view.PartAsked(line.substr(0, line.size() - 1), outcome.calling);
            heard = sound.Stations(contest.Round());
            break;
        case Contest::Reply::None:
            if (line.ends_with('?'))
                view.PartAsked(line.substr(0, line.size() - 1), 0);
            else
                view.NoAnswer();
            heard = sound.Stations(contest.Round());
            break;
        }
    }
    result.score = CheckLog(result.contacts, setup.exchange, home);
    if (result.contacts.empty())
        return result;

    result.rate = RatePerHour(result.contacts, secondsAt(DrillClock::now()), 0);
    Lesson &lesson = result.lesson;
    lesson.source = "drill-contest";
    lesson.wpm = setup.settings.CharacterWpm();
    lesson.spacing = setup.settings.spacing == Spacing::Standard ? "standard" : "classic";
    for (const Contact &contact : result.contacts) {
        lesson.sent.append(lesson.sent.empty() ? "" : ", ").append(Copied(contact.sent));
        lesson.copied.append(lesson.copied.empty() ? "" : ", ")
            .append(contact.logged ? Copied(*contact.logged) : "-");
    }
    const ContestScore &score = result.score;
    lesson.signs = int(result.contacts.size());
    lesson.errors = lesson.signs - score.right;
    lesson.accuracy = 100.0 * score.right / lesson.signs;
    lesson.score = int(std::min<long>(score.score, 2147483647L));
    lesson.conditions = setup.conditions;
    return result;
}

} // namespace tonvera
