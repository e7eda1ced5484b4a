// The Koch course's rules: which lessons move it, the level it has reached,
// the sign that comes next, in the order in use.

#include "Course.h"

#include <gtest/gtest.h>

#include <vector>

namespace tonvera {
namespace {

// The orders as the usual Koch course writes them, spelled out here apart
// from the program's tables.
constexpr std::string_view kLatin = "KMURESNAPTLWIJZFOYVG5Q92H38B47C1D60X";
constexpr std::string_view kLatinWithSigns = "KMURESNAPTLWI.JZ=FOY,VG5/Q92H38B?47C1D60X";
// К М У Р Е С Н А П Т Л В И . Й З = Ф О Ы , Ж Г 5 / Щ 9 2 Х 3 8 Б ? 4 7 Ц 1
// Д 6 0 Ь Ч Ш Ю Я Э
constexpr std::string_view kCyrillicWithSigns =
    "\xCA\xCC\xD3\xD0\xC5\xD1\xCD\xC0\xCF\xD2\xCB\xC2\xC8.\xC9\xC7=\xD4\xCE\xDB,\xC6\xC3"
    "5/\xD9"
    "92\xD5"
    "38\xC1?47\xD6"
    "1\xC4"
    "60\xDC\xD7\xD8\xDE\xDF\xDD";

PastLesson Course(int level, int signs, double accuracy, std::string_view order = kLatin,
                  std::optional<double> wpm = 20)
{
    return {"train", level,       std::string(order.substr(0, std::size_t(level))), signs, accuracy,
            wpm,     std::nullopt};
}

PastLesson Drill(int level, const char *source = "drill")
{
    return {source, level,       std::string(kLatin.substr(0, std::size_t(level))), 50, 100,
            20,     std::nullopt};
}

PastLesson Choice(int level)
{
    return {"level", level, "", 0, 0, std::nullopt, std::nullopt};
}

TEST(Course, KochOrderForATableAndScript)
{
    struct Case {
        const char *name;
        SignTable table;
        Script script;
        std::string_view order;
    };
    const Case cases[] = {
        {"Latin letters and digits", SignTable::Window, Script::Latin, kLatin},
        {"Latin with punctuation", SignTable::International, Script::Latin, kLatinWithSigns},
        {"Russian punctuation takes the same places", SignTable::Russian, Script::Latin,
         kLatinWithSigns},
        {"Cyrillic with punctuation", SignTable::International, Script::Cyrillic,
         kCyrillicWithSigns},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KochOrderFor(c.table, c.script), c.order);
    }
    EXPECT_EQ(KochOrderFor(SignTable::Window, Script::Cyrillic).size(), 41u);
    EXPECT_EQ(kCyrillicWithSigns.size(), 46u);
}

TEST(Course, TheLevelBelongsToTheCourseNotToTheLastLesson)
{
    using Kind = CourseAdvice::Kind;
    struct Case {
        const char *fault;
        std::vector<PastLesson> newestFirst;
        std::string_view order;
        int level;
        Kind kind;
        std::string signs;
    };
    const Case cases[] = {
        {"a review with --koch reset the course",
         {Drill(4), Course(11, 50, 95)},
         kLatin,
         12,
         Kind::MoveOn,
         "W"},
        {"a lesson of check --record set the level",
         {Drill(3, "check"), Course(11, 50, 95)},
         kLatin,
         12,
         Kind::MoveOn,
         "W"},
        {"ten drills hid the course",
         {Drill(4), Drill(4), Drill(4), Drill(4), Drill(4), Drill(4), Drill(4), Drill(4), Drill(4),
          Drill(4), Course(11, 50, 95)},
         kLatin,
         12,
         Kind::MoveOn,
         "W"},
        {"a one-sign lesson moved the course on",
         {Course(4, 1, 100)},
         kLatin,
         4,
         Kind::TooShort,
         ""},
        {"49 signs are still too short", {Course(4, 49, 100)}, kLatin, 4, Kind::TooShort, ""},
        {"50 signs at 90 % move on", {Course(4, 50, 90)}, kLatin, 5, Kind::MoveOn, "E"},
        {"50 signs at 89.9 % stay", {Course(4, 50, 89.9)}, kLatin, 4, Kind::Stay, ""},
        {"with punctuation the full stop comes after I",
         {Course(13, 60, 100, kLatinWithSigns)},
         kLatinWithSigns,
         14,
         Kind::MoveOn,
         "."},
        {"with punctuation J comes after the full stop, not Z",
         {Course(14, 60, 100, kLatinWithSigns)},
         kLatinWithSigns,
         15,
         Kind::MoveOn,
         "J"},
        {"the Latin course with punctuation ended at 36",
         {Course(36, 60, 100, kLatinWithSigns)},
         kLatinWithSigns,
         37,
         Kind::MoveOn,
         "1"},
        {"the Latin course with punctuation ends at 41",
         {Course(41, 60, 100, kLatinWithSigns)},
         kLatinWithSigns,
         41,
         Kind::Finished,
         ""},
        {"the Cyrillic course with punctuation ended at 41",
         {Course(41, 60, 100, kCyrillicWithSigns)},
         kCyrillicWithSigns,
         42,
         Kind::MoveOn,
         "\xD7"},
        {"the Cyrillic course with punctuation ends at 46",
         {Course(46, 60, 100, kCyrillicWithSigns)},
         kCyrillicWithSigns,
         46,
         Kind::Finished,
         ""},
        {"the Latin course without punctuation ends at 36",
         {Course(36, 60, 100)},
         kLatin,
         36,
         Kind::Finished,
         ""},
        {"a lesson at 5 WPM moved the course on",
         {Course(4, 60, 100, kLatin, 5)},
         kLatin,
         4,
         Kind::TooSlow,
         ""},
        {"19.9 WPM is below the course's 20",
         {Course(4, 60, 100, kLatin, 19.9)},
         kLatin,
         4,
         Kind::TooSlow,
         ""},
        {"faster than the course counts",
         {Course(4, 60, 100, kLatin, 25)},
         kLatin,
         5,
         Kind::MoveOn,
         "E"},
        {"a lesson kept before speeds were counts",
         {Course(4, 60, 100, kLatin, std::nullopt)},
         kLatin,
         5,
         Kind::MoveOn,
         "E"},
        {"too short is said before too slow",
         {Course(4, 10, 100, kLatin, 5)},
         kLatin,
         4,
         Kind::TooShort,
         ""},
        {"a learner from another course could not start at 20",
         {Choice(20)},
         kLatin,
         20,
         Kind::Chosen,
         std::string(kLatin.substr(0, 20))},
        {"a learner could not step back",
         {Choice(4), Course(30, 60, 95)},
         kLatin,
         4,
         Kind::Chosen,
         "KMUR"},
        {"a lesson after the choice goes on from it",
         {Course(20, 60, 95), Choice(20), Course(11, 50, 95)},
         kLatin,
         21,
         Kind::MoveOn,
         "5"},
        {"a choice stands however the lesson before it went",
         {Choice(7), Course(11, 50, 20)},
         kLatin,
         7,
         Kind::Chosen,
         "KMURESN"},
        {"a choice past the order's end stands at its end",
         {Choice(40)},
         kLatin,
         36,
         Kind::Chosen,
         std::string(kLatin)},
        {"a drill after a choice hides it not",
         {Drill(3), Choice(9)},
         kLatin,
         9,
         Kind::Chosen,
         "KMURESNAP"},
        {"a new learner starts at two", {}, kLatin, 2, Kind::Start, "KM"},
        {"drills alone start no course", {Drill(11)}, kLatin, 2, Kind::Start, "KM"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        const CourseStanding standing = StandingOf(c.newestFirst);
        EXPECT_EQ(CurrentLevel(standing, c.order), c.level);
        const CourseAdvice advice = Advice(standing, c.order);
        EXPECT_EQ(advice.kind, c.kind);
        EXPECT_EQ(advice.level, c.level);
        EXPECT_EQ(advice.signs, c.signs);
    }
}

TEST(Course, TheCoursesSpeedIsTheLearnersWhenSet)
{
    const std::vector<PastLesson> at15 = {Course(4, 60, 100, kLatin, 15)};
    EXPECT_EQ(CurrentLevel(StandingOf(at15), kLatin), 4);
    EXPECT_EQ(CurrentLevel(StandingOf(at15, 15), kLatin), 5);
    PastLesson taughtAt15 = at15.front();
    taughtAt15.courseWpm = 15;
    EXPECT_EQ(CurrentLevel(StandingOf(std::vector{taughtAt15}), kLatin), 5)
        << "the course's speed the lesson was taken at";
    const CourseAdvice advice = Advice(StandingOf(at15, 18), kLatin);
    EXPECT_EQ(advice.kind, CourseAdvice::Kind::TooSlow);
    EXPECT_EQ(advice.wpm, 15);
    EXPECT_EQ(advice.courseWpm, 18);
}

TEST(Course, TheLevelNowIsTheNextLessons)
{
    EXPECT_EQ(LevelNow(StandingOf(std::vector<PastLesson>{})), std::nullopt);
    EXPECT_EQ(LevelNow(StandingOf(std::vector{Course(2, 60, 95)})), 3);
    EXPECT_EQ(LevelNow(StandingOf(std::vector{Course(2, 60, 80)})), 2);
    EXPECT_EQ(LevelNow(StandingOf(std::vector{Course(36, 60, 95)})), 36);
}

TEST(Course, TheOrderInUseComesFromTheLessons)
{
    struct Case {
        const char *fault;
        std::vector<PastLesson> newestFirst;
        std::string_view order;
    };
    const PastLesson cyrillicDrill{"drill", 2, "\xCA\xCC", 50, 100, 20, std::nullopt};
    const Case cases[] = {
        {"Latin drills before a first course lesson were answered in Cyrillic",
         {Drill(4), Drill(3)},
         kLatin},
        {"the course's letters, not a drill's", {cyrillicDrill, Course(5, 50, 80)}, kLatin},
        {"a course lesson with punctuation follows its order",
         {Course(20, 50, 80, kLatinWithSigns)},
         kLatinWithSigns},
        {"Cyrillic with punctuation", {Course(15, 50, 80, kCyrillicWithSigns)}, kCyrillicWithSigns},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        EXPECT_EQ(OrderOf(StandingOf(c.newestFirst)), c.order);
    }
}

TEST(Course, OnlyTrainsOwnKochLessonsAreCourseLessons)
{
    EXPECT_TRUE(IsCourseLesson(Course(5, 50, 100)));
    EXPECT_FALSE(IsCourseLesson(Drill(5)));
    EXPECT_FALSE(IsCourseLesson(Drill(5, "check")));
    EXPECT_FALSE(IsCourseLesson({"train", std::nullopt, "0123456789", 50, 100, 20, std::nullopt}))
        << "a lesson of digits is no Koch level";
}

TEST(Course, AnEmptyCopyIsNoLesson)
{
    for (const char *empty : {"", "\n", " \n\n", "\t \r\n"}) {
        SCOPED_TRACE(testing::PrintToString(empty));
        EXPECT_TRUE(IsEmptyCopy(empty));
    }
    for (const char *copied : {"K", "  .\n", "\xCA"}) {
        SCOPED_TRACE(testing::PrintToString(copied));
        EXPECT_FALSE(IsEmptyCopy(copied));
    }
}

} // namespace
} // namespace tonvera
