#include "DrillWorker.h"

#include "Texts.h"
#include "WindowAnswers.h"

#include "ContestSound.h"
#include "DrillSound.h"
#include "LocalNumbers.h"
#include "PartQueryReply.h"
#include "PileupSound.h"
#include "PlayLesson.h"
#include "QuotedValue.h"
#include "TextEncoding.h"

#include <QMetaObject>

#include <exception>
#include <functional>

namespace tonvera::trainer {

namespace {

std::string Shown(char sign)
{
    return Windows1251ToUtf8(std::string(1, sign));
}

// Reports to the window's thread, where the worker object lives.
using Report = std::function<void(std::function<void(DrillWorker *)>)>;

class SignsInWindow : public SignsSessionView {
public:
    explicit SignsInWindow(Report report) : report_(std::move(report)) {}
    void Answered(char sign, const std::string &typed, bool right, double reactionMs) override
    {
        Say(right ? Tr("{1}  right, {2}", {Shown(sign), LocalMilliseconds(reactionMs)})
                  : Tr("{1}  wrong: it was {2}", {Quoted(typed), Shown(sign)}));
    }
    void Added(char sign) override { Say(Tr("New sign: {1}, sent next.", {Shown(sign)})); }
    void Early(char) override { Say(Tr("(a key before the sign's end is no answer)")); }

private:
    void Say(const QString &line)
    {
        report_([line](DrillWorker *worker) { Q_EMIT worker->said(line); });
    }
    Report report_;
};

class SpeedInWindow : public SpeedSessionView {
public:
    explicit SpeedInWindow(Report report) : report_(std::move(report)) {}
    void Asking(std::size_t number, std::size_t count, int wpm) override
    {
        const QString text = Tr("{1} of {2} at {3}",
                                {std::to_string(number), std::to_string(count), LocalSpeed(wpm)});
        report_([text](DrillWorker *worker) { Q_EMIT worker->prompted(text); });
    }
    void Replaying() override { Say(Tr("(again)")); }
    void Answered(const std::string &item, const std::string &typed, bool right,
                  int points) override
    {
        const std::string shown = Windows1251ToUtf8(item);
        Say(right ? Tr("{1}  right, {2} points", {shown, std::to_string(points)})
                  : Tr("{1}  wrong: it was {2}, {3} points",
                       {Quoted(typed), shown, std::to_string(points)}));
    }
    void Stopped() override {}

private:
    void Say(const QString &line)
    {
        report_([line](DrillWorker *worker) { Q_EMIT worker->said(line); });
    }
    Report report_;
};

class PileupInWindow : public PileupSessionView {
public:
    explicit PileupInWindow(Report report) : report_(std::move(report)) {}
    void Asking() override
    {
        const QString text = Tr("Type a call and Enter.");
        report_([text](DrillWorker *worker) { Q_EMIT worker->prompted(text); });
    }
    void Worked(const std::string &call) override { Say(Tr("{1}  worked", {call})); }
    void NoAnswer() override { Say(Tr("(no answer)")); }
    void PartAsked(const std::string &part, std::size_t calling) override
    {
        Say(FromLocal(PartQueryReply(part, calling)));
    }
    void Stopped() override {}

private:
    void Say(const QString &line)
    {
        report_([line](DrillWorker *worker) { Q_EMIT worker->said(line); });
    }
    Report report_;
};

class ContestInWindow : public ContestSessionView {
public:
    explicit ContestInWindow(Report report) : report_(std::move(report)) {}
    void Asking(bool exchange) override
    {
        const QString text = exchange ? Tr("Type the exchange and Enter to log it.")
                                      : Tr("F1 calls CQ; type a call and Enter.");
        report_([text](DrillWorker *worker) { Q_EMIT worker->prompted(text); });
    }
    void CqCalled() override { Say(Tr("(CQ called)")); }
    void Answered(const std::string &call) override { Say(Tr("{1}  answers", {call})); }
    void ExchangeAgain() override { Say(Tr("(the exchange again)")); }
    void NoOneCalls() override { Say(Tr("(no one calls: F1 calls CQ)")); }
    void NoAnswer() override { Say(Tr("(no answer)")); }
    void Repeated() override { Say(Tr("(the station repeats its call)")); }
    void PartAsked(const std::string &part, std::size_t calling) override
    {
        Say(FromLocal(PartQueryReply(part, calling)));
    }
    void Dupe(const std::string &call) override
    {
        Say(Tr("{1}  answers: a dupe, logged before", {call}));
    }
    void Logged(int number, const ContestCopy &logged, int lastTenMinutesRate,
                int wholeRunRate) override
    {
        Say(Tr("{1}  {2}  logged; rate {3} an hour over 10 minutes, {4} over the run",
               {std::to_string(number), logged.call + " " + logged.report + " " + logged.exchange,
                std::to_string(lastTenMinutesRate), std::to_string(wholeRunRate)}));
        report_([number, logged](DrillWorker *worker) {
            Q_EMIT worker->contactLogged(number, logged);
        });
    }
    void Stopped() override {}

private:
    void Say(const QString &line)
    {
        report_([line](DrillWorker *worker) { Q_EMIT worker->said(line); });
    }
    Report report_;
};

QString SignsSummary(const SignsSessionResult &result)
{
    // The session's accuracy, as the history keeps it.
    QString text = Tr("Answers: {1}, wrong: {2}, right: {3}%.",
                      {std::to_string(result.answers), std::to_string(result.errors),
                       LocalDecimal(result.lesson.accuracy)});
    for (const SignSummary &sign : result.summary)
        text +=
            QStringLiteral("\n") +
            Tr("{1}: answers {2}, wrong {3}, median reaction {4}",
               {Shown(sign.sign), std::to_string(sign.answers), std::to_string(sign.errors),
                sign.medianReactionMs ? LocalMilliseconds(*sign.medianReactionMs) : LocalNone()});
    return text;
}

QString SpeedSummary(DrillKind kind, const SpeedSessionResult &result)
{
    const std::string items = std::to_string(result.items), right = std::to_string(result.right),
                      points = std::to_string(result.points), start = LocalSpeed(result.startWpm),
                      fastest = LocalSpeed(result.fastestWpm), last = LocalSpeed(result.lastWpm);
    return kind == DrillKind::Calls
               ? Tr("Calls: {1}, right: {2}. Points: {3}. Speed: from {4}, fastest {5}, last {6}.",
                    {items, right, points, start, fastest, last})
               : Tr("Words: {1}, right: {2}. Points: {3}. Speed: from {4}, fastest {5}, last {6}.",
                    {items, right, points, start, fastest, last});
}

QString PileupSummary(const PileupSessionResult &result)
{
    return Tr("Worked: {1}, wrong calls: {2} ({3}%). Rate: {4} calls an hour.",
              {std::to_string(result.worked), std::to_string(result.wrong),
               LocalDecimal(result.errorRate), std::to_string(result.rate)});
}

QString ContestSummary(const ContestSessionResult &result)
{
    const ContestScore &score = result.score;
    return Tr("Contacts: {1}, right: {2}, wrong: {3}, dupes: {4}, not logged: {5}. Score: {6} "
              "points x {7} multipliers = {8}. Rate: {9} an hour.",
              {std::to_string(result.contacts.size()), std::to_string(score.right),
               std::to_string(score.errors), std::to_string(score.dupes),
               std::to_string(score.notLogged), std::to_string(score.points),
               std::to_string(score.multipliers), std::to_string(score.score),
               std::to_string(result.rate)});
}

} // namespace

DrillWorker::DrillWorker(QObject *parent) : QObject(parent) {}

// The session must not outlive what it reports to: its answers end, its
// sound stops, and the thread is joined.
DrillWorker::~DrillWorker()
{
    worker_.request_stop();
    if (answers_)
        answers_->End();
}

void DrillWorker::Start(DrillSetup setup)
{
    if (worker_.joinable()) {
        worker_.request_stop();
        answers_->End();
        worker_.join();
    }
    answers_ = std::make_shared<WindowAnswers>();
    running_ = true;
    worker_ = std::jthread([this, setup = std::move(setup),
                            answers = answers_](std::stop_token stop) mutable {
        const Report report = [this](std::function<void(DrillWorker *)> signal) {
            QMetaObject::invokeMethod(
                this, [this, signal = std::move(signal)] { signal(this); }, Qt::QueuedConnection);
        };
        try {
            Lesson lesson;
            QString summary;
            switch (setup.kind) {
            case DrillKind::Signs: {
                SystemDrillSound sound(setup.signs.settings, stop);
                SignsInWindow view(report);
                const SignsSessionResult result =
                    RunSignsSession(setup.signs, std::ref(*setup.random), sound, *answers, view);
                lesson = result.lesson;
                summary = SignsSummary(result);
                break;
            }
            case DrillKind::Calls:
            case DrillKind::Words: {
                SystemDrillSound sound(setup.speed.settings, stop);
                SpeedInWindow view(report);
                const SpeedSessionResult result =
                    RunSpeedSession(setup.speed, sound, *answers, view);
                lesson = result.lesson;
                summary = SpeedSummary(setup.kind, result);
                break;
            }
            case DrillKind::Pileup: {
                PileupOnTheBand sound(setup.pileup.settings, setup.conditions, stop);
                PileupInWindow view(report);
                const PileupSessionResult result = RunPileupSession(
                    setup.pileup, std::ref(*setup.random), setup.nextCall, sound, *answers, view);
                lesson = result.lesson;
                summary = PileupSummary(result);
                break;
            }
            case DrillKind::Contest: {
                ContestOnTheBand sound(setup.contest.settings, setup.conditions, stop);
                ContestInWindow view(report);
                const ContestSessionResult result = RunContestSession(
                    setup.contest, std::ref(*setup.random), setup.nextCall, sound, *answers, view);
                if (!stop.stop_requested() && !result.contacts.empty())
                    report(
                        [result](DrillWorker *worker) { Q_EMIT worker->contestChecked(result); });
                lesson = result.lesson;
                summary = ContestSummary(result);
                break;
            }
            }
            if (stop.stop_requested())
                throw PlayStopped();
            report([lesson = std::move(lesson), summary](DrillWorker *worker) {
                worker->running_ = false;
                Q_EMIT worker->ended(lesson, summary);
            });
        } catch (const PlayStopped &) {
            report([](DrillWorker *worker) {
                worker->running_ = false;
                Q_EMIT worker->stopped();
            });
        } catch (const std::exception &error) {
            const QString why = FromLocal(error.what());
            report([why](DrillWorker *worker) {
                worker->running_ = false;
                Q_EMIT worker->failed(why);
            });
        }
    });
}

void DrillWorker::Give(std::string text, DrillTime at)
{
    if (answers_)
        answers_->Give(std::move(text), at);
}

void DrillWorker::Finish()
{
    if (answers_)
        answers_->End();
}

void DrillWorker::Stop()
{
    worker_.request_stop();
    if (answers_)
        answers_->End();
}

} // namespace tonvera::trainer
