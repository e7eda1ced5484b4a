// A whole Koch lesson through the libraries alone, as a second front end
// would run it: chosen from the history, keyed to a sink, copied, checked,
// kept and advised on; and the advice a learner reads held to the rule.

#include "CourseLesson.h"
#include "KochAdvice.h"
#include "LessonRecord.h"

#include "../TestFiles.h"

#include "CodeGroups.h"
#include "Course.h"
#include "KochOrder.h"
#include "LessonSound.h"
#include "SameCode.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <regex>

namespace tonvera {
namespace {

// Counts the tones of each kind the lesson's sound holds.
class ToneCounter final : public SoundSink {
public:
    void Tone(const KeyedTone &tone) override { ++(tone.kind == ToneKind::Dot ? dots : dashes); }
    void Pause(std::int64_t) override {}
    void Samples(std::span<const std::int16_t>) override {}

    int dots = 0, dashes = 0;
};

const Warn kNoWarning = [](const std::string &message) { ADD_FAILURE() << message; };

TEST(KochSession, AWholeLessonRunsThroughTheLibrariesAlone)
{
    test::TempDir dir;
    const std::filesystem::path path = dir / "history.sqlite3";
    History history(path, HistoryAccess::Write);
    const std::string_view order = KochOrderFor(SignTable::Window, Script::Cyrillic);

    // A first lesson: the first two signs of the order, both new.
    const std::vector<PastLesson> before = CourseLessons(history, kNoWarning);
    const LessonPlan plan = CourseLesson(order, before);
    EXPECT_EQ(plan.signs, "\xCA\xCC"); // К М
    EXPECT_EQ(plan.koch, 2);
    EXPECT_EQ(IntroOf(NewSigns(plan)), "\xCA \xCA \xCA \xCC \xCC \xCC");

    RandomSource random(7);
    const std::string text = BuildGroups(
        PlannedGroups(plan, SignRecords(history, kAdaptiveLessons), {5, 5}), 12, std::ref(random));
    KeyingSettings settings;
    settings.wpm = 20;
    ToneCounter sink;
    SoundLesson(text, settings, {}, sink);
    // К is -.-, М is --.
    const auto count = [&](char sign) { return int(std::count(text.begin(), text.end(), sign)); };
    EXPECT_EQ(count('\xCA') + count('\xCC'), 60);
    EXPECT_EQ(sink.dots, count('\xCA'));
    EXPECT_EQ(sink.dashes, 2 * count('\xCA') + 2 * count('\xCC'));

    // Copied right but for one sign, in Latin letters of the same codes.
    std::string copied = LatinByCode(text, SignTable::Window);
    copied[0] = copied[0] == 'K' ? 'M' : 'K';
    const CopyCheck check = CheckCopy(text, copied, SignTable::Window);
    EXPECT_EQ(check.errors, 1);
    const Lesson lesson = CheckedLesson(plan, check, text, copied, settings, "");
    history.Record(lesson);

    // 59 of 60 is 98.3 %: the course moves on to У.
    const CourseAdvice advice = AdviceAfter(lesson, before, order);
    EXPECT_EQ(AdviceText(advice, Reader::Script),
              "move on to Koch level 3, adding \xD0\xA3 (98.3% reached 90%)");

    // The kept lesson alone chooses the next one.
    const History reread(path, HistoryAccess::Read);
    const LessonPlan next = CourseLesson(order, CourseLessons(reread, kNoWarning));
    EXPECT_EQ(next.signs, "\xCA\xCC\xD3");
    EXPECT_EQ(NewSigns(next), "\xD3");
}

TEST(KochSession, AChosenLevelStandsUntilALessonAfterItMovesOn)
{
    test::TempDir dir;
    History history(dir / "history.sqlite3", HistoryAccess::Write);
    const std::string_view order = KochOrderFor(SignTable::Window, Script::Latin);
    const auto lesson = [&](int level, double accuracy) {
        Lesson kept;
        kept.source = kCourseSource;
        kept.koch = level;
        kept.signSet = std::string(order.substr(0, std::size_t(level)));
        kept.wpm = 20;
        kept.signs = 60;
        kept.accuracy = accuracy;
        return kept;
    };
    const auto next = [&] { return CourseLesson(order, CourseLessons(history, kNoWarning)).koch; };
    history.Record(lesson(11, 95));
    EXPECT_EQ(next(), 12);

    // Back to 4 after a break: kept as a choice, not as a lesson.
    history.ChooseLevel(4);
    EXPECT_EQ(next(), 4);
    EXPECT_EQ(history.Recent(10).size(), 1u);
    ASSERT_TRUE(history.LastLevelChoice());
    EXPECT_EQ(history.LastLevelChoice()->afterLesson, 1);

    // A lesson after it that stays, then one that moves on.
    history.Record(lesson(4, 50));
    EXPECT_EQ(next(), 4);
    history.Record(lesson(4, 95));
    EXPECT_EQ(next(), 5);
}

// The numbers the advice gives, read back from its words.
std::vector<double> NumbersIn(const std::string &text)
{
    std::vector<double> numbers;
    const std::regex number(R"(\d+(\.\d+)?)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
         it != std::sregex_iterator(); ++it)
        numbers.push_back(std::stod(it->str()));
    return numbers;
}

TEST(KochSession, TheAdviceNamesTheRuleItApplies)
{
    const std::string_view order = KochOrderFor(SignTable::Window, Script::Latin);
    const auto numbers = [&](const CourseStanding &standing) {
        return NumbersIn(AdviceText(Advice(standing, order), Reader::Script));
    };
    // "stay at Koch level 4: only a lesson of at least S signs at A% ..."
    CourseStanding standing{.lastLevel = 4, .signs = 12, .accuracy = 95, .wpm = 25};
    const std::vector<double> tooShort = numbers(standing);
    ASSERT_GE(tooShort.size(), 3u);
    const int signs = int(tooShort[1]);
    const double accuracy = tooShort[2];
    EXPECT_TRUE(MovesOn(signs, accuracy, 25, kCourseWpm));
    EXPECT_FALSE(MovesOn(signs - 1, accuracy, 25, kCourseWpm));
    EXPECT_FALSE(MovesOn(signs, accuracy - 0.1, 25, kCourseWpm));

    // "stay at Koch level 4 until a lesson reaches A% (85.0% now)"
    standing.signs = 60;
    standing.accuracy = 85;
    const std::vector<double> stay = numbers(standing);
    ASSERT_GE(stay.size(), 2u);
    EXPECT_EQ(stay[1], accuracy);

    // "move on to Koch level 5, adding R (95.0% reached A%)"
    standing.accuracy = 95;
    const std::vector<double> moveOn = numbers(standing);
    ASSERT_GE(moveOn.size(), 3u);
    EXPECT_EQ(moveOn[2], accuracy);

    // "stay at Koch level 4: only a lesson with its signs at W WPM or
    // faster moves the course on (the last one: 12.5 WPM)"
    standing.wpm = 12.5;
    const std::vector<double> tooSlow = numbers(standing);
    ASSERT_EQ(tooSlow.size(), 3u);
    EXPECT_EQ(tooSlow[2], 12.5);
    EXPECT_TRUE(MovesOn(60, 95, tooSlow[1], kCourseWpm));
    EXPECT_FALSE(MovesOn(60, 95, tooSlow[1] - 0.1, kCourseWpm));
}

TEST(KochSession, PastTheOrdersEndNoSignIsNew)
{
    const std::string_view order = KochOrderFor(SignTable::Window, Script::Latin);
    const PastLesson last{"train", 36, std::string(order), 60, 100, 20, std::nullopt};
    const LessonPlan plan = CourseLesson(order, {last});
    EXPECT_EQ(plan.signs, order);
    EXPECT_EQ(NewSigns(plan), "");
    const std::string advice = AdviceText(Advice(StandingOf({&last, 1}), order), Reader::Script);
    EXPECT_NE(advice.find("--signs itu"), std::string::npos) << advice;
    EXPECT_NE(advice.find("no new sign"), std::string::npos) << advice;

    // The sign that ended the order is new while the learner is still at it.
    const PastLesson before{"train", 35,          std::string(order.substr(0, 35)), 60, 100,
                            20,      std::nullopt};
    EXPECT_EQ(NewSigns(CourseLesson(order, {before})), "X");
    const PastLesson failed{"train", 36, std::string(order), 60, 50, 20, std::nullopt};
    EXPECT_EQ(NewSigns(CourseLesson(order, {failed})), "X");

    const std::string_view full = KochOrderFor(SignTable::International, Script::Latin);
    const PastLesson end{"train", 41, std::string(full), 60, 100, 20, std::nullopt};
    const std::string finished = AdviceText(Advice(StandingOf({&end, 1}), full), Reader::Script);
    EXPECT_EQ(finished.find("--signs"), std::string::npos) << finished;
    EXPECT_EQ(NewSigns(CourseLesson(full, {end})), "");
}

TEST(KochSession, AnAnswerIsJudgedByItsCode)
{
    struct Case {
        char typed, sign;
        SignTable table;
        bool same;
    } const cases[] = {
        {'K', '\xCA', SignTable::Window, true},     // K for К
        {'k', '\xCA', SignTable::Window, true},     // in either case
        {'\xEA', '\xCA', SignTable::Window, true},  // к for К
        {'Q', '\xD9', SignTable::Window, true},     // Q for Щ: --.-
        {'X', '\xDC', SignTable::Window, true},     // X for Ь: -..-
        {'M', '\xCA', SignTable::Window, false},    // -- is not -.-
        {'\xD7', '\xD7', SignTable::Window, true},  // Ч, which no Latin letter shares
        {'\xD8', '\xD7', SignTable::Window, false}, // Ш (----) for Ч (---.)
        {'#', '#', SignTable::Window, false},       // no sign at all
        {'.', '.', SignTable::International, true}, // .-.-.-
        {',', '.', SignTable::Russian, false},      // the Russian comma is .-.-.-
    };
    for (const Case &c : cases)
        EXPECT_EQ(SameCode(c.typed, c.sign, c.table), c.same)
            << int(static_cast<unsigned char>(c.typed)) << " for "
            << int(static_cast<unsigned char>(c.sign));
    EXPECT_EQ(LatinByCode("\xCA\xCC\xD3 \xD7", SignTable::Window), "KMU \xD7");
}

} // namespace
} // namespace tonvera
