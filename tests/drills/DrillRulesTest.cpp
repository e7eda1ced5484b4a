// The drills' rules against outcomes worked out by hand: which sign comes
// next and when one is added, the speed's steps and bounds, a call's points
// and the timed answers of a script.

#include "AnswerScript.h"
#include "CallScore.h"
#include "Median.h"
#include "Pileup.h"
#include "SignDrill.h"
#include "SpeedLadder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tonvera {
namespace {

// One sign sent and answered. drawFrom is the n the drill must draw from
// (the sum of the weights), 0 when the sign must come without a draw.
struct Step {
    int drawFrom;
    int drawn;
    char sign;
    bool right;
    double ms;
    char added = 0;
};

struct DrillCase {
    const char *fault;
    std::string signs;
    std::string waiting;
    std::vector<Step> steps;
    std::vector<SignSummary> summary;
};

TEST(SignDrill, NextSignRepeatsAndAdditions)
{
    // Two signs not mastered weigh 3 each; the one just sent weighs 0.
    const DrillCase cases[] = {
        {"a sign was added before every sign was answered right three times in a row, or the "
         "added sign was not sent next",
         "KM",
         "RS",
         {{6, 0, 'K', true, 400},
          {3, 0, 'M', true, 400},
          {3, 0, 'K', true, 400},
          {3, 0, 'M', true, 400},
          {3, 0, 'K', true, 400},
          {3, 0, 'M', true, 400, 'R'},
          {0, 0, 'R', true, 300},
          // K and M mastered weigh 1, R just sent 0.
          {2, 1, 'M', true, 200}},
         {{'K', 3, 0, 400}, {'M', 4, 0, 400}, {'R', 1, 0, 300}}},
        {"a slow right answer counted towards mastery, or one at the limit did not",
         "KM",
         "R",
         {{6, 0, 'K', true, 400},
          {3, 0, 'M', true, 400},
          {3, 0, 'K', true, 400},
          {3, 0, 'M', true, 1000},
          {3, 0, 'K', true, 1001},
          {3, 0, 'M', true, 400},
          // M is mastered: K (3) alone besides the M just sent.
          {3, 2, 'K', true, 400},
          {1, 0, 'M', true, 400},
          {3, 0, 'K', true, 400},
          {1, 0, 'M', true, 400},
          {3, 0, 'K', true, 400, 'R'}},
         {{'K', 6, 0, 400}, {'M', 5, 0, 400}}},
        {"a wrong sign was not sent again until right, or its wrong answer's time counted",
         "KM",
         "",
         {{6, 3, 'M', false, 90},
          {0, 0, 'M', false, 700},
          {0, 0, 'M', true, 500},
          {3, 2, 'K', true, 600},
          {3, 0, 'M', true, 300}},
         {{'K', 1, 0, 600}, {'M', 4, 2, 400}}},
        {"a set of one sign could not send it again",
         "E",
         "",
         {{3, 0, 'E', true, 100},
          {3, 0, 'E', true, 200},
          {3, 0, 'E', true, 300},
          {1, 0, 'E', true, 50}},
         {{'E', 4, 0, 150}}},
    };
    for (const DrillCase &c : cases) {
        SCOPED_TRACE(c.fault);
        SignDrill drill(c.signs, c.waiting, {3, 1000});
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step &step = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1));
            int drawnFrom = 0;
            const char sign = drill.Next([&](int n) {
                drawnFrom = n;
                return step.drawn;
            });
            EXPECT_EQ(drawnFrom, step.drawFrom);
            EXPECT_EQ(sign, step.sign);
            const SignDrill::Outcome outcome = drill.Answer(step.right, step.ms);
            EXPECT_EQ(outcome.repeat, !step.right);
            EXPECT_EQ(outcome.added.value_or(0), step.added);
        }
        const std::vector<SignSummary> summary = drill.Summary();
        ASSERT_EQ(summary.size(), c.summary.size());
        for (std::size_t i = 0; i < summary.size(); ++i) {
            EXPECT_EQ(summary[i].sign, c.summary[i].sign);
            EXPECT_EQ(summary[i].answers, c.summary[i].answers);
            EXPECT_EQ(summary[i].errors, c.summary[i].errors);
            EXPECT_EQ(summary[i].medianReactionMs, c.summary[i].medianReactionMs);
        }
    }
}

TEST(SignDrill, RefusesAnEmptySetAndAnAnswerBeforeASign)
{
    EXPECT_THROW(SignDrill("", "K", {}), std::invalid_argument);
    SignDrill drill("K", "", {});
    EXPECT_THROW(drill.Answer(true, 100), std::logic_error);
}

TEST(Median, MiddleValue)
{
    struct Case {
        const char *fault;
        std::vector<double> values;
        std::optional<double> median;
    };
    const Case cases[] = {
        {"no values gave a number", {}, std::nullopt},
        {"one value was not its own median", {420}, 420},
        {"an odd count was not sorted first", {900, 100, 300}, 300},
        {"an even count took one middle value instead of their mean", {400, 100, 300, 1000}, 350},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        EXPECT_EQ(Median(c.values), c.median);
    }
}

TEST(SpeedLadder, StepsAndBounds)
{
    struct Case {
        const char *fault;
        int start, step;
        std::string answers; // r right, w wrong
        int wpm, fastest;
    };
    const Case cases[] = {
        {"a right answer did not raise the speed by the step", 20, 2, "rr", 24, 24},
        {"a wrong answer did not lower it by the step", 20, 2, "rw", 20, 22},
        {"the speed rose past 60", 56, 3, "rrr", 60, 60},
        {"the speed fell below 5", 8, 2, "www", 5, 8},
        {"a start outside the bounds was kept", 70, 2, "w", 58, 60},
        {"a step of 0 kept the speed", 20, 0, "rr", 22, 22},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        SpeedLadder ladder(c.start, c.step);
        for (const char answer : c.answers)
            answer == 'r' ? ladder.Right() : ladder.Wrong();
        EXPECT_EQ(ladder.Wpm(), c.wpm);
        EXPECT_EQ(ladder.Fastest(), c.fastest);
    }
}

TEST(CallScore, LettersWrongAndPoints)
{
    struct Case {
        const char *fault;
        const char *answer;
        const char *call;
        bool replayed;
        int wpm;
        int wrong, points;
    };
    const Case cases[] = {
        {"a right call lost points", "DL1ABC", "DL1ABC", false, 20, 0, 120},
        {"a changed letter was not one wrong", "DL1ABD", "DL1ABC", false, 20, 1, 80},
        {"a missing letter was not one wrong", "DL1AB", "DL1ABC", false, 30, 1, 120},
        {"an extra letter was not one wrong", "DL11ABC", "DL1ABC", false, 30, 1, 120},
        {"letters swapped were not two wrong", "LD1ABC", "DL1ABC", false, 25, 2, 50},
        {"an empty answer did not miss every letter", "", "K1A", false, 40, 3, 0},
        {"many letters wrong gave fewer than no points", "XXXXXX", "K1A", false, 40, 6, 0},
        {"a replay did not halve the points, rounded down", "K1A", "K1A", true, 21, 0, 31},
        {"a faster speed did not give more points", "K1A", "K1A", false, 41, 0, 123},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        const int wrong = LettersWrong(c.answer, c.call);
        EXPECT_EQ(wrong, c.wrong);
        EXPECT_EQ(CallPoints(c.wpm, int(std::string_view(c.call).size()), wrong, c.replayed),
                  c.points);
    }
}

TEST(AnswerScript, TimedLines)
{
    struct Case {
        const char *fault;
        std::string text;
        std::vector<ScriptedAnswer> answers;
        int badLine = 0; // 0: read
    };
    const Case cases[] = {
        {"delays and answers were not read",
         "350 K\n1200 DL1ABC\n",
         {{350, "K"}, {1200, "DL1ABC"}}},
        {"comments, blank lines or a CRLF line end were taken as answers",
         "# warm-up\n\n  \n0 ?\r\n",
         {{0, "?"}}},
        {"a last line without a line break was lost", "10 M", {{10, "M"}}},
        {"an answer of a blank was lost", "5  \n", {{5, " "}}},
        {"a line without an answer was taken", "# x\n350\n", {}, 2},
        {"a negative delay was taken", "-5 K\n", {}, 1},
        {"a delay past ten minutes was taken", "1 K\n600001 K\n", {}, 2},
        {"a delay that is no number was taken", "soon K\n", {}, 1},
        {"a delay with a unit was taken", "350ms K\n", {}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        try {
            const std::vector<ScriptedAnswer> answers = ParseAnswerScript(c.text);
            EXPECT_EQ(c.badLine, 0);
            ASSERT_EQ(answers.size(), c.answers.size());
            for (std::size_t i = 0; i < answers.size(); ++i) {
                EXPECT_EQ(answers[i].delayMs, c.answers[i].delayMs);
                EXPECT_EQ(answers[i].answer, c.answers[i].answer);
            }
        } catch (const AnswerScriptError &error) {
            EXPECT_EQ(error.Line(), c.badLine);
        }
    }
}

// Calls in turn from a list; draws of 0 but where a step says otherwise.
struct PileupScene {
    PileupScene(std::vector<std::string> callList, std::vector<int> drawList = {})
        : calls(std::move(callList)), draws(std::move(drawList))
    {
    }

    std::vector<std::string> calls;
    std::vector<int> draws; // in turn; 0 once they run out
    std::size_t nextCall = 0;
    std::size_t nextDraw = 0;

    Pileup Make(int stations)
    {
        return Pileup(
            stations,
            [this](int n) {
                const int drawn = nextDraw < draws.size() ? draws[nextDraw] : 0;
                ++nextDraw;
                return std::min(drawn, n - 1);
            },
            [this] { return calls[nextCall++ % calls.size()]; });
    }
};

std::vector<std::string> CallsOf(const std::vector<Caller> &callers)
{
    std::vector<std::string> calls;
    for (const Caller &caller : callers)
        calls.push_back(caller.call);
    return calls;
}

TEST(Pileup, WhoAnswersAndWhoCallsNext)
{
    struct Answered {
        const char *typed;
        Pileup::Reply reply;
        std::vector<std::string> calling; // in the round after
        const char *worked = "";
    };
    struct Case {
        const char *fault;
        std::vector<std::string> calls; // the first ones on the air, then the joiners
        int stations;
        std::vector<Answered> steps;
        int worked, wrong;
    };
    using Reply = Pileup::Reply;
    const Case cases[] = {
        {"a right call was not worked, or its station stayed instead of a new caller",
         {"A1A", "B2B", "C3C"},
         2,
         {{"B2B", Reply::Worked, {"A1A", "C3C"}, "B2B"}},
         1,
         0},
        {"a part asked for did not leave only the stations holding it, or a waiting station "
         "was worked",
         {"AB1CD", "XY2AB", "QQ3QQ"},
         3,
         {{"AB?", Reply::Again, {"AB1CD", "XY2AB"}},
          {"QQ3QQ", Reply::None, {"AB1CD", "XY2AB", "QQ3QQ"}},
          {"XY2?", Reply::Again, {"XY2AB"}},
          {"XY2AB", Reply::Worked, {"AB1CD", "AB1CD", "QQ3QQ"}, "XY2AB"}},
         1,
         1},
        {"a part no station holds silenced the pile-up, or a question counted as wrong",
         {"A1A", "B2B"},
         2,
         {{"ZZ?", Reply::None, {"A1A", "B2B"}}, {"?", Reply::None, {"A1A", "B2B"}}},
         0,
         0},
        {"a wrong call was answered",
         {"A1A", "B2B"},
         2,
         {{"A1B", Reply::None, {"A1A", "B2B"}}},
         0,
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        PileupScene scene(c.calls);
        Pileup pileup = scene.Make(c.stations);
        for (const Answered &step : c.steps) {
            SCOPED_TRACE(step.typed);
            const Pileup::Outcome outcome = pileup.Answer(step.typed);
            EXPECT_EQ(outcome.reply, step.reply);
            if (step.reply == Reply::Worked) {
                EXPECT_EQ(outcome.worked.call, step.worked);
            }
            EXPECT_EQ(CallsOf(pileup.Calling()), step.calling);
        }
        EXPECT_EQ(pileup.Worked(), c.worked);
        EXPECT_EQ(pileup.Wrong(), c.wrong);
    }
}

TEST(Pileup, VoicesWithinTheirBoundsAndANewCallerAfterAPause)
{
    // Each caller draws its pitch, speed, strength, "DE" and its delay; a
    // joiner draws its pause first.
    PileupScene lowest({"A1A", "B2B", "C3C"}, {0, 0, 0, 0, 0, 1000, 1000, 1000, 1, 1000});
    Pileup pileup = lowest.Make(2);
    const std::vector<Caller> first = pileup.Calling();
    EXPECT_EQ(first[0].pitchOffsetHz, -300);
    EXPECT_EQ(first[0].speedPercent, 80);
    EXPECT_EQ(first[0].strengthPercent, 30);
    EXPECT_FALSE(first[0].de);
    EXPECT_EQ(first[0].startMs, 0);
    EXPECT_EQ(first[1].pitchOffsetHz, 300);
    EXPECT_EQ(first[1].speedPercent, 120);
    EXPECT_EQ(first[1].strengthPercent, 100);
    EXPECT_TRUE(first[1].de);
    EXPECT_EQ(first[1].startMs, 600);
    EXPECT_EQ(first[1].joinMs, 0) << "a station on the air from the start waited";

    lowest.draws.insert(lowest.draws.end(), {2500});
    pileup.Answer("A1A");
    EXPECT_EQ(pileup.Calling()[0].call, "C3C");
    EXPECT_EQ(pileup.Calling()[0].joinMs, 2500) << "the new caller did not wait to join";
    pileup.Answer("B2?");
    pileup.Answer("B2B");
    EXPECT_EQ(pileup.Calling()[0].joinMs, 0) << "a caller waited again after its first call";
}

} // namespace
} // namespace tonvera
