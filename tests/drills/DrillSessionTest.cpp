// The drills' sessions as a front end runs them, in-process: answers given
// as a table with the moment of each, the sound a stand-in that says when
// each item ends, and what each session shows and keeps worked out by hand.

#include "DrillWords.h"
#include "PileupSession.h"
#include "ScriptedAnswers.h"
#include "SignsSession.h"
#include "SpeedSession.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>

namespace tonvera {
namespace {

// Sent items, each heard to its end at once.
class StandInSound : public DrillSounder, public PileupSounder {
public:
    // Each item goes into the list as "text@wpm", so one string comparison checks both what was
    // sent and at what speed, as in "K@20".
    DrillTime Send(const std::string &text, int wpm) override
    {
        sent.push_back(text + "@" + std::to_string(wpm));
        return DrillClock::now();
    }
    // The stations calling together become one entry, their calls joined by single blanks in the
    // order given: "AA1A BB2B" is one round of calling, not two items.
    DrillTime Call(const std::vector<Caller> &callers) override
    {
        std::string calls;
        for (const Caller &caller : callers)
            calls.append(calls.empty() ? "" : " ").append(caller.call);
        sent.push_back(calls);
        return DrillClock::now();
    }
    // A report goes into the same list as the rounds of calling, without a speed, so the tests can
    // check where it falls between them. What is kept is the text carried in the call field, which
    // is how "5NN TU" gets into the list.
    void Report(const Caller &station) override { sent.push_back(station.call); }

    std::vector<std::string> sent;
};

// Each answer its delay after the end of the item's sound (negative: typed
// before it ended), given at once; the table's end ends the drill.
struct Given {
    int delayMs;
    std::string text;
};

class TableAnswers : public DrillAnswers {
public:
    // Both ways of answering draw from this one table, so its rows must stand in the order in
    // which the session will ask, replays and early keys included.
    explicit TableAnswers(std::vector<Given> table) : table_(std::move(table)) {}
    std::optional<DrillAnswer> Key(DrillTime soundEnd, std::optional<DrillTime>) override
    {
        if (next_ == table_.size())
            return std::nullopt;
        const Given &given = table_[next_++];
        // The moment is worked out from the sound's end and nothing is waited for, so reaction
        // times come out exact: a delay of 250 gives 250 ms, and -300 gives a key typed 300 ms
        // before the end. The deadline is ignored here.
        return DrillAnswer{given.text, soundEnd + std::chrono::milliseconds(given.delayMs)};
    }
    std::optional<DrillAnswer> Line(DrillTime soundEnd, std::optional<DrillTime> deadline) override
    {
        return Key(soundEnd, deadline);
    }

private:
    std::vector<Given> table_;
    std::size_t next_ = 0;
};

// Capitals of ASCII: the stand-in for the comparison by code.
std::string Capitals(std::string_view text)
{
    std::string capitals(text);
    // The cast is needed because toupper is undefined for a negative char, which any byte outside
    // ASCII may be.
    for (char &c : capitals)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return capitals;
}

TEST(ScriptedAnswers, EachAtItsDelayAfterTheSoundUntilTheScriptOrTheTimeEnds)
{
    // Sounds that ended long ago: nothing is waited for.
    const DrillTime heard = DrillClock::now() - std::chrono::hours(1);
    ScriptedAnswers script({{350, "K"}, {0, "?"}, {600, "M"}});
    const std::optional<DrillAnswer> key = script.Key(heard, std::nullopt);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->text, "K");
    EXPECT_EQ(key->at, heard + std::chrono::milliseconds(350)) << "not at its delay";
    const std::optional<DrillAnswer> line = script.Line(heard, std::nullopt);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text, DrillAnswers::kReplay);
    // The third answer falls at 600 ms, one past this deadline of 599, so it must be withheld.
    EXPECT_FALSE(script.Key(heard, heard + std::chrono::milliseconds(599)))
        << "an answer after the deadline";
    // No deadline is given here, so "M" would come back now if the refused call before had left it
    // in the script: an answer that comes too late is spent all the same.
    EXPECT_FALSE(script.Key(heard, std::nullopt)) << "an answer past the script's end";
}

// Puts the session's events as short lines in one list, so their order is checked along with their
// content. The typed text appears only for a wrong answer, and the last argument of Answered is
// dropped.
class SignsShown : public SignsSessionView {
public:
    void Answered(char sign, const std::string &typed, bool right, double) override
    {
        lines.push_back(std::string(1, sign) + (right ? " right" : " wrong: " + typed));
    }
    void Added(char sign) override { lines.push_back("new " + std::string(1, sign)); }
    void Early(char sign) override { lines.push_back(std::string(1, sign) + " early"); }
    std::vector<std::string> lines;
};

SignsSessionSetup SignsSetup(std::string start, std::string waiting, int inARow)
{
    SignsSessionSetup setup;
    setup.start = std::move(start);
    setup.waiting = std::move(waiting);
    setup.rules = {inARow, 1000};
    setup.settings.wpm = 20;
    // Only the typed side is turned into capitals, so the signs of a setup must be capitals
    // themselves. The whole text must match: "KM" is not taken for K.
    setup.sameSign = [](const std::string &typed, char sign) {
        return Capitals(typed) == std::string(1, sign);
    };
    return setup;
}

TEST(SignsSession, EachKeyJudgedTimedAndKept)
{
    // K alone, then M once K is answered right within the limit.
    StandInSound sound;
    TableAnswers answers({{250, "k"}, {400, "X"}, {600, "M"}});
    SignsShown shown;
    const SignsSessionResult result = RunSignsSession(
        SignsSetup("K", "M", 1), [](int) { return 0; }, sound, answers, shown);
    EXPECT_EQ(shown.lines, (std::vector<std::string>{"K right", "new M", "M wrong: X", "M right"}));
    // The fourth sign was sent when the table ran out. It shows here but not in the lesson, which
    // counts the three answered ones.
    EXPECT_EQ(sound.sent, (std::vector<std::string>{"K@20", "M@20", "M@20", "K@20"}));
    EXPECT_EQ(result.answers, 3);
    EXPECT_EQ(result.errors, 1);
    const Lesson &lesson = result.lesson;
    EXPECT_EQ(lesson.source, "drill-signs");
    EXPECT_EQ(lesson.signSet, "KM");
    EXPECT_EQ(lesson.sent, "K M M");
    EXPECT_EQ(lesson.copied, "k X M");
    EXPECT_EQ(lesson.signs, 3);
    EXPECT_EQ(lesson.errors, 1);
    ASSERT_EQ(lesson.bySign.size(), 2u);
    EXPECT_EQ(lesson.bySign[0].sign, "K");
    EXPECT_EQ(lesson.bySign[0].reactionMs, 250);
    EXPECT_EQ(lesson.bySign[1].sent, 2);
    EXPECT_EQ(lesson.bySign[1].wrong, 1);
    // M was answered wrong after 400 ms and right after 600. The time kept is that of the right
    // answer; a mean of both would be 500.
    EXPECT_EQ(lesson.bySign[1].reactionMs, 600);
}

TEST(SignsSession, AKeyBeforeTheSignEndedIsNoAnswer)
{
    StandInSound sound;
    // The first three keys belong to the first K: two come before its end and are passed over, the
    // third answers it. The last two belong to the second K, where a key at 0 ms, exactly at the
    // end, already counts.
    TableAnswers answers({{-300, "K"}, {-1, "M"}, {200, "K"}, {-5, "K"}, {0, "K"}});
    SignsShown shown;
    const SignsSessionResult result = RunSignsSession(
        SignsSetup("K", "", 3), [](int) { return 0; }, sound, answers, shown);
    // Said once a sign, however many keys came before its end.
    EXPECT_EQ(shown.lines, (std::vector<std::string>{"K early", "K right", "K early", "K right"}));
    EXPECT_EQ(result.answers, 2);
    EXPECT_EQ(result.lesson.copied, "K K");
    ASSERT_EQ(result.summary.size(), 1u);
    // The two accepted answers took 200 and 0 ms, which gives 100. The early keys add no times.
    EXPECT_EQ(result.summary[0].medianReactionMs, 100);
}

TEST(SignsSession, MasteryGoesOnFromEarlierDrills)
{
    struct Case {
        const char *fault;
        std::map<char, int> inARow; // as earlier drills left them
        int rightInARow;
        std::vector<Given> answers;
        std::vector<std::string> shown;
        // The counts expected after the drill. A sign that was never added must have no entry at
        // all, as M in the last case.
        std::map<char, int> left;
    };
    // In the first case K comes with 1 and needs 2, so one right answer brings in M. In the second
    // K already has the 3 it needs, so M is added before anything is sent and the first answer is
    // for M. In the third the wrong X takes K from 2 to 0 and M stays out.
    const Case cases[] = {
        {"right answers in a row from an earlier drill did not count",
         {{'K', 1}},
         2,
         {{100, "K"}, {100, "M"}},
         {"K right", "new M", "M right"},
         {{'K', 2}, {'M', 1}}},
        {"a set mastered in an earlier drill did not grow at once",
         {{'K', 3}},
         3,
         {{100, "M"}},
         {"new M", "M right"},
         {{'K', 3}, {'M', 1}}},
        {"a wrong answer did not start the count again",
         {{'K', 2}},
         3,
         {{100, "X"}},
         {"K wrong: X"},
         {{'K', 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        StandInSound sound;
        TableAnswers answers(c.answers);
        SignsShown shown;
        SignsSessionSetup setup = SignsSetup("K", "M", c.rightInARow);
        setup.inARow = c.inARow;
        const SignsSessionResult result = RunSignsSession(
            setup, [](int) { return 0; }, sound, answers, shown);
        EXPECT_EQ(shown.lines, c.shown);
        // Gathered into a map so that the order of the lesson's entries doesn't matter.
        std::map<char, int> left;
        for (const DrilledSign &sign : result.lesson.drilled)
            left[sign.sign.at(0)] = sign.inARow;
        EXPECT_EQ(left, c.left);
    }
}

TEST(SignsSession, TheSetGrowsByTheSignsEarlierDrillsAdded)
{
    struct Case {
        const char *fault;
        std::string drilled;
        std::string set;
    };
    // The course's order is K, M, R, S, U and the set starts as KM. "RS" continues it without a
    // gap, so both join; "S" alone would skip R, so the set stays KM.
    const Case cases[] = {
        {"a sign added by an earlier drill was left out", "KMR", "KMR"},
        {"the signs added in turn were not all taken", "RS", "KMRS"},
        {"a sign drilled out of turn (--chars) joined the set", "S", "KM"},
        {"a first drill did not start with the course's signs", "", "KM"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        EXPECT_EQ(GrownSet("KM", "KMRSU", c.drilled), c.set);
    }
}

// Each item gives a line such as "2/4@22" when it is asked and one with its points when it is
// answered, so the speed and the score of every step can be compared at once.
class SpeedShown : public SpeedSessionView {
public:
    void Asking(std::size_t number, std::size_t count, int wpm) override
    {
        lines.push_back(std::to_string(number) + "/" + std::to_string(count) + "@" +
                        std::to_string(wpm));
    }
    void Replaying() override { lines.push_back("again"); }
    void Answered(const std::string &, const std::string &typed, bool right, int points) override
    {
        lines.push_back((right ? "right " : "wrong " + typed + " ") + std::to_string(points));
    }
    void Stopped() override { lines.push_back("stopped"); }
    std::vector<std::string> lines;
};

SpeedSessionSetup SpeedSetup(std::vector<std::string> items)
{
    SpeedSessionSetup setup;
    setup.source = "drill-calls";
    setup.items = std::move(items);
    setup.startWpm = 20;
    setup.stepWpm = 2;
    // The typed text may be in small letters: "dl1abd" is compared as "DL1ABD" and has one error,
    // not six.
    setup.byCode = Capitals;
    return setup;
}

TEST(SpeedSession, PointsAndSpeedFollowTheAnswers)
{
    StandInSound sound;
    // Five answers serve four items, since "?" asks for the third one again. The speed goes 20,
    // 22, 20, 22: up by the step of 2 after a right answer, down by it after a wrong one, and
    // unchanged for the replay.
    TableAnswers answers(
        {{100, "DL1ABC"}, {100, "dl1abd"}, {100, "?"}, {100, "DL1ABC"}, {100, "K"}});
    SpeedShown shown;
    const SpeedSessionResult result = RunSpeedSession(
        SpeedSetup({"DL1ABC", "DL1ABC", "DL1ABC", "DL1ABC"}), sound, answers, shown);
    // 20 x 6; 22 x (6 - 2 x 1); half of 20 x 6 after a replay; 22 x (6 - 2 x
    // 5) is below 0.
    EXPECT_EQ(shown.lines,
              (std::vector<std::string>{"1/4@20", "right 120", "2/4@22", "wrong dl1abd 88",
                                        "3/4@20", "again", "right 60", "4/4@22", "wrong K 0"}));
    EXPECT_EQ(result.items, 4);
    EXPECT_EQ(result.right, 2);
    // 120 + 88 + 60 + 0.
    EXPECT_EQ(result.points, 268);
    EXPECT_EQ(result.lesson.score, 268);
    EXPECT_EQ(result.lesson.wpm, 20);
    EXPECT_EQ(result.lesson.wpmTo, 22);
    EXPECT_EQ(result.lesson.sent, "DL1ABC DL1ABC DL1ABC DL1ABC");
    // Four items of six signs; the replayed one counts once.
    EXPECT_EQ(result.lesson.signs, 24);
    // One from "dl1abd" and six from "K", which has no sign in common with DL1ABC.
    EXPECT_EQ(result.lesson.errors, 7);
}

TEST(SpeedSession, BlanksAreNoErrorsAndTheSpeedsKeptAreThoseSent)
{
    struct Case {
        const char *fault;
        std::vector<std::string> items;
        std::vector<Given> answers;
        int startWpm;
        std::vector<std::string> shown;
        int fastest, last;
        // Empty when the answered items were all sent at one speed.
        std::optional<double> wpmTo;
        int errors = 0;
    };
    // The speed moves after each answer, even the last, but the result must not follow that final
    // move: two right answers from 20 end at 22, not 24. In the last case the second item is asked
    // at 22 and never answered, so the speeds kept stay at 20.
    const Case cases[] = {
        {"a blank before, inside or after a call was an error",
         {"OK0FJE", "EW1E", "DL1ABC"},
         {{100, "OK0FJE "}, {100, " EW1E"}, {100, "DL 1ABC"}},
         20,
         {"1/3@20", "right 120", "2/3@22", "right 88", "3/3@24", "right 144"},
         24,
         24,
         24},
        {"the speed after the last right call was reported as sent",
         {"EW1E", "EW1E"},
         {{100, "EW1E"}, {100, "EW1E"}},
         20,
         {"1/2@20", "right 80", "2/2@22", "right 88"},
         22,
         22,
         22},
        {"the speed after the last wrong call was reported as the last sent",
         {"EW1E"},
         {{100, "K"}},
         6,
         {"1/1@6", "wrong K 0"},
         6,
         6,
         std::nullopt,
         4},
        {"a drill ended early reported a speed not sent",
         {"EW1E", "EW1E"},
         {{100, "EW1E"}},
         20,
         {"1/2@20", "right 80", "2/2@22", "stopped"},
         20,
         20,
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        StandInSound sound;
        TableAnswers answers(c.answers);
        SpeedShown shown;
        SpeedSessionSetup setup = SpeedSetup(c.items);
        setup.startWpm = c.startWpm;
        const SpeedSessionResult result = RunSpeedSession(setup, sound, answers, shown);
        EXPECT_EQ(shown.lines, c.shown);
        EXPECT_EQ(result.fastestWpm, c.fastest);
        EXPECT_EQ(result.lastWpm, c.last);
        EXPECT_EQ(result.lesson.wpmTo, c.wpmTo);
        EXPECT_EQ(result.lesson.errors, c.errors);
        // Answers typed with blanks at their ends, such as "OK0FJE " and " EW1E", would leave runs
        // of blanks if they were joined as typed.
        if (result.right == result.items) {
            EXPECT_EQ(result.lesson.copied.find("  "), std::string::npos) << result.lesson.copied;
        }
    }
}

TEST(DrillWords, TwoSignsOrMoreOfTheSignsTaken)
{
    struct Case {
        const char *fault;
        std::vector<std::string> words;
        // Without a set, words are held back only for having a single sign.
        std::optional<std::string> signs;
        std::vector<std::string> taken;
    };
    // Words are compared in capitals but returned as they were written and in their order, so
    // "paris" stays in small letters beside "PARIS".
    const Case cases[] = {
        {"a one-sign word was taken", {"K", "KM", "MK", "M"}, "KM", {"KM", "MK"}},
        {"a word with a sign outside the set was taken, or one compared by its letters and not "
         "by code",
         {"PARIS", "TEST", "paris"},
         "PARIS",
         {"PARIS", "paris"}},
        {"every word taken left out a long one or kept a one-sign word",
         {"A", "TEST", "I"},
         std::nullopt,
         {"TEST"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        EXPECT_EQ(DrillWords(c.words, c.signs, Capitals), c.taken);
    }
}

class PileupShown : public PileupSessionView {
public:
    void Asking() override { lines.push_back("call"); }
    void Worked(const std::string &call) override { lines.push_back(call + " worked"); }
    void NoAnswer() override { lines.push_back("no answer"); }
    // The number is how many stations hold the part; 0 means that all will call again.
    void PartAsked(const std::string &part, std::size_t calling) override
    {
        lines.push_back(part + "? " + std::to_string(calling));
    }
    void Stopped() override { lines.push_back("stopped"); }
    std::vector<std::string> lines;
};

TEST(PileupSession, CallsWorkedPartsAskedAndWrongCalls)
{
    StandInSound sound;
    // "AA?" leaves AA1A calling alone and "aa1a" works it, so CC3C takes its place. "XX1X" matches
    // nobody, "ZZ?" and "?" single out nobody, and after each the same two call again. "BB2B" is
    // then worked and DD4D comes in. The table ends there, long before the 600 seconds do.
    TableAnswers answers(
        {{100, "AA?"}, {100, "aa1a"}, {100, "XX1X"}, {100, "ZZ?"}, {100, "?"}, {100, "BB2B"}});
    PileupShown shown;
    const std::vector<std::string> calls = {"AA1A", "BB2B", "CC3C", "DD4D"};
    std::size_t next = 0;
    PileupSessionSetup setup;
    setup.stations = 2;
    setup.durationS = 600;
    setup.byCode = Capitals;
    // New stations take the next call from the list, which starts over at its end, so the source
    // never runs dry.
    const PileupSessionResult result = RunPileupSession(
        setup, [](int) { return 0; }, [&] { return calls[next++ % calls.size()]; }, sound, answers,
        shown);
    // A part asked for: only the stations that hold it call; one that none
    // holds, or none given, and all call.
    EXPECT_EQ(sound.sent,
              (std::vector<std::string>{"AA1A BB2B", "AA1A", "5NN TU", "CC3C BB2B", "CC3C BB2B",
                                        "CC3C BB2B", "CC3C BB2B", "5NN TU", "CC3C DD4D"}));
    EXPECT_EQ(shown.lines, (std::vector<std::string>{"call", "AA? 1", "call", "AA1A worked", "call",
                                                     "no answer", "call", "ZZ? 0", "call", "? 0",
                                                     "call", "BB2B worked", "call", "stopped"}));
    // Only full calls count as answers: "aa1a", "XX1X" and "BB2B". The three requests with a
    // question mark don't.
    EXPECT_EQ(result.answered, 3);
    EXPECT_EQ(result.worked, 2);
    EXPECT_EQ(result.wrong, 1);
    EXPECT_EQ(result.lesson.sent, "AA1A BB2B");
    // The wrong call is kept among the copied ones, while the sent side lists just the two
    // stations worked.
    EXPECT_EQ(result.lesson.copied, "aa1a XX1X BB2B");
    EXPECT_EQ(result.lesson.source, "drill-pileup");
}

} // namespace
} // namespace tonvera
