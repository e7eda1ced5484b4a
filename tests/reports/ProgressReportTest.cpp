// progress's table and JSON from a standing made here, in-process: what a
// learner and a script read, worked out by hand from the lessons.

#include "ProgressReport.h"
#include "CopyReport.h"

#include <gtest/gtest.h>

#include <clocale>

namespace tonvera {
namespace {

Lesson Made(std::int64_t id, std::string when, std::optional<int> koch, double accuracy)
{
    Lesson lesson;
    lesson.id = id;
    lesson.when = std::move(when);
    lesson.source = "train";
    lesson.koch = koch;
    lesson.accuracy = accuracy;
    return lesson;
}

// Newest first: a course lesson on a noisy band, then an older lesson at a
// rising speed that the course does not count.
ProgressStanding TwoLessons()
{
    ProgressStanding standing;
    standing.path = "/home/op/.local/share/tonvera/history.sqlite3";
    Lesson newer = Made(2, "2026-12-16T09:05:00Z", 3, 95);
    newer.wpm = 20;
    newer.conditions = "--snr 5";
    Lesson older = Made(1, "2026-12-15T12:30:00Z", 4, 73.3);
    older.wpm = 18.4;
    older.wpmTo = 30.9;
    standing.lessons = {newer, older};
    standing.inCourse = {true, false};
    standing.signs = {{"K", 10, 3, 70}};
    standing.reactionsMs = {std::nullopt};
    standing.course.lastLevel = 3;
    return standing;
}

TEST(ProgressTable, OldestFirstWithBarsTheSignsAndTheAdvice)
{
    EXPECT_EQ(ProgressTable(TwoLessons(), "stay at level 3"),
              "date              level  WPM   score   (90% at the |)\n"
              "2026-12-15 12:30  (4)    18-30 73.3%   ###############...|..\n"
              "2026-12-16 09:05  3      20    95.0%   ##################|#.  --snr 5\n"
              "\n"
              "signs, weakest first (sent, wrong, accuracy):\n"
              "  K  10   3    70.0%\n"
              "\n"
              "level: 3\n"
              "next: stay at level 3\n");
}

TEST(ProgressTable, NoLessonsYetNamesTheHistory)
{
    ProgressStanding standing;
    standing.path = "/h/history.sqlite3";
    EXPECT_EQ(ProgressTable(standing, "start at Koch level 2 (K M)"),
              "no lessons yet in /h/history.sqlite3\nnext: start at Koch level 2 (K M)\n");
}

TEST(ProgressJson, EveryFieldWithNullsForWhatALessonLacks)
{
    ProgressStanding standing;
    standing.path = "/h/history.sqlite3";
    Lesson lesson = Made(7, "2026-12-16T09:05:00Z", std::nullopt, 81.25);
    lesson.source = "check";
    lesson.signSet = "KM";
    lesson.sent = "KM \"K\"";
    lesson.copied = "KM";
    lesson.signs = 6;
    lesson.errors = 1;
    standing.lessons = {lesson};
    standing.inCourse = {false};
    standing.signs = {{"K\xCA", 4, 1, 75}};
    standing.reactionsMs = {412.5};
    Lesson calls = Made(9, "2026-12-14T20:00:00Z", std::nullopt, 90);
    calls.score = 1520;
    calls.wpm = 25;
    calls.wpmTo = 31;
    standing.bestCalls = {calls};
    standing.lastCalls = {calls};
    Lesson contest = Made(10, "2026-12-17T12:00:00Z", std::nullopt, 80);
    contest.score = 420;
    contest.wpm = 28;
    standing.bestContests = {contest};
    standing.lastContests = {contest};
    Lesson sending = Made(8, "2026-12-15T10:00:00Z", std::nullopt, 100);
    sending.wpm = 18;
    sending.signs = 5;
    sending.sent = sending.copied = "PARIS";
    standing.sending = {sending};
    EXPECT_EQ(ProgressJson(standing, "start at Koch level 2 (K M)"),
              R"j({"history":"/h/history.sqlite3","level":null,)j"
              R"j("advice":"start at Koch level 2 (K M)","lessons":[{"id":7,)j"
              R"j("when":"2026-12-16T09:05:00Z","source":"check","course":false,"koch":null,)j"
              R"j("sign_set":"KM","wpm":null,"wpm_to":null,"farnsworth":null,"spacing":null,)j"
              R"j("signs":6,"errors":1,"accuracy":81.2,"sent":"KM \"K\"","copied":"KM",)j"
              R"j("score":null,"conditions":null}],"signs":[{"sign":"K/)j"
              "\xD0\x9A"
              R"j(","sent":4,"wrong":1,"accuracy":75.0,"reaction_ms":412.5}],)j"
              R"j("sending":[{"id":8,"when":"2026-12-15T10:00:00Z","wpm":18.0,"signs":5,)j"
              R"j("errors":0,"accuracy":100.0,"sent":"PARIS","copied":"PARIS"}],)j"
              R"j("call_scores":{"best":[{"id":9,"when":"2026-12-14T20:00:00Z","score":1520,)j"
              R"j("wpm":25.0,"wpm_to":31.0}],"last":[{"id":9,"when":"2026-12-14T20:00:00Z",)j"
              R"j("score":1520,"wpm":25.0,"wpm_to":31.0}]},)j"
              R"j("contest_scores":{"best":[{"id":10,"when":"2026-12-17T12:00:00Z",)j"
              R"j("score":420,"wpm":28.0,"wpm_to":null}],"last":[{"id":10,)j"
              R"j("when":"2026-12-17T12:00:00Z","score":420,"wpm":28.0,"wpm_to":null}]}})j"
              "\n");
}

// A window sets the user's locale, where printf writes a decimal comma.
TEST(ReportsForScripts, KeepTheDecimalPointInALocaleWithAComma)
{
    if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8"))
        GTEST_SKIP() << "no ru_RU.UTF-8 locale";
    const std::string decimal = OneDecimal(73.33);
    ProgressStanding standing = TwoLessons();
    standing.lessons.resize(1);
    const std::string json = ProgressJson(standing, "");
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(decimal, "73.3");
    EXPECT_NE(json.find(R"("wpm":20.0,"wpm_to":null)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("accuracy":95.0)"), std::string::npos) << json;
}

TEST(ReactionsBySign, TheMedianOverEveryLetterOfTheCode)
{
    const std::vector<SignTotal> signs = {{"K\xCA", 2, 0, 100}, {"M", 1, 0, 100}};
    const std::vector<SignReactions> reactions = {
        {"K", {300, 500}}, {"\xD0\x9A", {400}}, {"E", {100}}};
    const auto medians = ReactionsBySign(signs, reactions);
    ASSERT_EQ(medians.size(), 2u);
    EXPECT_EQ(medians[0], 400.0);
    EXPECT_EQ(medians[1], std::nullopt) << "M was never drilled";
}

} // namespace
} // namespace tonvera
