// What a lesson holds: group lengths drawn from a range, lessons filled to a
// length of sound, words from a list, callsigns and whole contacts. Lengths
// are worked out by hand from the sample counts of each segment.

#include "LessonBuilder.h"
#include "Callsigns.h"
#include "CodeGroups.h"
#include "QsoText.h"
#include "RampedKeyer.h"
#include "WordList.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace tonvera {
namespace {

TEST(LessonBuilder, FixedSizeDrawsExactlyAsTheWindowsGenerator)
{
    // A fixed size must not draw a length, or every seed's text would change.
    RandomSource a(42), b(42);
    EXPECT_EQ(BuildGroups(RandomSignGroups("0123456789", {5, 5}), 100, std::ref(a)),
              BuildCodeGroupsFrom("0123456789", 100, 5, std::ref(b)));
}

TEST(LessonBuilder, RangeDrawsEachGroupsLengthFromIt)
{
    RandomSource random(7);
    const std::string text = BuildGroups(RandomSignGroups("KM", {3, 7}), 500, std::ref(random));
    std::set<std::size_t> lengths;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("  ", start)) != std::string::npos; start = end + 2)
        lengths.insert(end - start);
    EXPECT_EQ(lengths, (std::set<std::size_t>{3, 4, 5, 6, 7}));
    EXPECT_EQ(start, text.size());
}

KeyingSettings HandCountedSettings()
{
    // At 11025 Hz a dot and element gap (10 ms) hold 111 samples, a sign gap
    // (30 ms) 331, a blank (60 ms) 662: "E" costs 553, "EEEEE  " 4089.
    KeyingSettings settings;
    settings.sampleRate = 11025;
    settings.dotLength = 10;
    return settings;
}

struct TimedCase {
    const char *fault;
    double seconds;
    std::string expected;
};

const TimedCase kTimedCases[] = {
    // 22050 samples: five groups (20445); a sixth of one E would need 1877,
    // and five draws in a row add nothing; 1605 left hold two blanks (1324).
    {"a lesson longer than asked", 2.0, "EEEEE  EEEEE  EEEEE  EEEEE  EEEEE    "},
    // 23152 samples: 2707 left, two E's and their blanks take 2430, three
    // 2983; the 277 left hold no blank (662).
    {"the last group not cut to what fits", 2.1, "EEEEE  EEEEE  EEEEE  EEEEE  EEEEE  EE  "},
    // 1323 samples: not even one E with its blanks (1877), but one blank.
    {"a sign that does not fit still sent", 0.12, " "},
    // 4000 samples: one group (4089) passes it, EEEE (3536) fits; 464 left
    // hold no E nor a blank.
    {"a blank that does not fit still added", 0.363, "EEEE  "},
    // 5000 samples: EEEEE (4089) leaves 911, a blank (662) fits, 249 left.
    {"the rest left silent in the classic spacing", 0.454, "EEEEE   "},
};

TEST(LessonBuilder, TimedLessonFillsItsLengthToTheSign)
{
    for (const TimedCase &row : kTimedCases) {
        SCOPED_TRACE(row.fault);
        RandomSource random(1);
        EXPECT_EQ(BuildTimedGroups(RandomSignGroups("E", {5, 5}), row.seconds,
                                   HandCountedSettings(), std::ref(random)),
                  row.expected);
    }
}

TEST(LessonBuilder, TimedLessonCountsStandardSpacingAndLeadIn)
{
    // Standard spacing at 11025 Hz keys in the exact timing, 110.25 samples a
    // 10 ms dot: "TT  " is a dash, a sign gap, a dash and the word gap, 3 + 3
    // + 3 + 7 dots = 1764 samples; a lead-in of 100 ms adds 1102.5 once.
    // 0.5 s = 5512 samples: 1102.5 + 2 x 1764 = 4630.5; a third group's
    // first T alone costs 10 dots, 1102.5, which passes it.
    KeyingSettings settings = HandCountedSettings();
    settings.spacing = Spacing::Standard;
    settings.leadInMs = 100;
    RandomSource random(1);
    EXPECT_EQ(BuildTimedGroups(RandomSignGroups("T", {2, 2}), 0.5, settings, std::ref(random)),
              "TT  TT  ");
}

TEST(LessonBuilder, TimedLessonTriesLaterDrawsForWhatIsLeft)
{
    // Standard spacing, 10 ms dots: "TT  " is 3 + 3 + 3 + 7 = 16 dots, "T  "
    // 10, "E  " 8. 0.41 s holds 41 dots: TT TT (32) leave 9, T does not
    // fit, the E drawn after it does (40).
    KeyingSettings settings = HandCountedSettings();
    settings.spacing = Spacing::Standard;
    const std::vector<std::string> drawn = {"TT", "TT", "T", "E"};
    std::size_t draws = 0;
    const NextGroup next = [&](const RandomIndex &) {
        return draws < drawn.size() ? drawn[draws++] : std::string("T");
    };
    RandomSource random(1);
    EXPECT_EQ(BuildTimedGroups(next, 0.41, settings, std::ref(random)), "TT  TT  E  ");
}

TEST(LessonBuilder, NoSignsGiveEmptyGroupsNotAFault)
{
    // Each group was drawn with its separator, which was then cut off: from
    // no signs there was none, and the length underflowed.
    RandomSource random(1);
    EXPECT_EQ(RandomSignGroups("", {5, 5})(std::ref(random)).Text(), "");
    EXPECT_EQ(RandomSignGroups("", {1, 10})(std::ref(random)).Text(), "");
    EXPECT_EQ(WeightedSignGroups("", {}, {5, 5})(std::ref(random)).Text(), "");
}

struct OddGroupCase {
    const char *fault;
    std::string group; // every draw
    double seconds;
    std::string expected;
};

const OddGroupCase kOddGroupCases[] = {
    // A blank before the first sign was keyed before any keyer was chosen.
    // " E  " is a blank, an E and two blanks: 662 + 553 + 1324 = 2539 of
    // 2756 samples; the 217 left hold nothing more.
    {"a group starting with a blank", " E", 0.25, " E  "},
    // Blanks alone have no sign to end a piece on: nothing is kept but the
    // blanks that fill the 2756 samples, four of 662.
    {"a group of blanks alone", "   ", 0.25, "    "},
    // 10,000 E's, cut to what fits in 22050 samples: 37 E's and two blanks,
    // 37 x 553 + 1324 = 21785; 38 would take 22338. The 265 left hold no E
    // (1877 with its blanks) nor a blank (662).
    {"a group far longer than the lesson", std::string(10000, 'E'), 2.0,
     std::string(37, 'E') + "  "},
};

TEST(LessonBuilder, TimedLessonTakesAnyGroup)
{
    for (const OddGroupCase &row : kOddGroupCases) {
        SCOPED_TRACE(row.fault);
        const NextGroup next = [&](const RandomIndex &) { return row.group; };
        RandomSource random(1);
        EXPECT_EQ(BuildTimedGroups(next, row.seconds, HandCountedSettings(), std::ref(random)),
                  row.expected);
    }
}

TEST(LessonBuilder, TabsPartWordsAsBlanksDo)
{
    EXPECT_EQ(CountWords("E\tE E\r\nE\t"), 4u) << "the words a speed ramp rises over";
    // Standard spacing, 10 ms dots: "T\tT  " is T, a word gap, T and the
    // separator's word gap, 3 + 7 + 3 + 7 = 20 dots, "T  " 10. 0.37 s holds
    // 37: one whole group and the first word of the next (30). Read as one
    // word (16 dots), two whole groups fitted.
    KeyingSettings settings = HandCountedSettings();
    settings.spacing = Spacing::Standard;
    const NextGroup next = [](const RandomIndex &) { return std::string("T\tT"); };
    RandomSource random(1);
    EXPECT_EQ(BuildTimedGroups(next, 0.37, settings, std::ref(random)), "T\tT  T  ");
}

TEST(LessonBuilder, WordsLongerThanTheLessonAreLeftOut)
{
    // 2 s at 11025 Hz: 22050 samples. 37 E's and two blanks take 21785,
    // 38 E's 22338; "EE  " 2430.
    const std::vector<std::string> words = {std::string(38, 'E'), std::string(37, 'E'), "EE",
                                            std::string(100000, 'E')};
    EXPECT_EQ(GroupsThatFit(words, 2.0, HandCountedSettings()),
              (std::vector<std::string>{std::string(37, 'E'), "EE"}));
}

TEST(WordList, KeepsKeyableWordsInCapitalsOnce)
{
    // "подъезд" has Ъ, which has no Morse code; ё is keyed as Е; "dl1abc"
    // folds; "R-3" has a hyphen, keyed only with punctuation.
    const std::string text = "\xE4\xEE\xEC \xF1\xE5\xEB\xB8\r\n\xEF\xEE\xE4\xFA\xE5\xE7\xE4\n"
                             "dl1abc\tR-3\n\xE4\xEE\xEC\n";
    EXPECT_EQ(KeyableWords(text, SignTable::Window),
              (std::vector<std::string>{"\xC4\xCE\xCC", "\xD1\xC5\xCB\xC5", "DL1ABC"}));
    EXPECT_EQ(KeyableWords(text, SignTable::International).back(), "R-3");
}

TEST(WordList, DrawsAWordWhereTheListKeepsIt)
{
    // A word far longer than a lesson is read where it is, not copied for
    // each draw: both draws of the only word are the same text.
    const NextGroup next = WordGroups({std::string(100'000, 'A')});
    RandomSource random(1);
    const DrawnGroup first = next(std::ref(random));
    const DrawnGroup second = next(std::ref(random));
    EXPECT_EQ(first.Text().size(), 100'000u);
    EXPECT_EQ(first.Text().data(), second.Text().data());
}

// Russian blocks R and UA-UI with a call-area digit, or a prefix from the
// list of other countries' allocations, then the digit and one to three
// letters.
const std::regex kCallsign("(R[0-9]/|[A-Z0-9]+/)?"
                           "(R[A-Z]?[0-9]|U[A-I][0-9]|(DL|DJ|DK|F|G|M|I|IK|IZ|EA|OH|SM|OK|OM|SP|SQ|"
                           "HA|YO|LZ|YU|9A|S5|OE|HB|ON|PA|OZ|LA|ES|YL|LY|UR|UT|EW|UN|4X|JA|K|W|N|"
                           "AA|VE|VK|ZL|PY|LU|EI|4L)[0-9])[A-Z]{1,3}(/P|/M|/QRP)?");

TEST(Callsigns, FollowThePrefixRules)
{
    RandomSource random(3);
    std::set<std::string> decorations;
    for (int i = 0; i < 2000; ++i) {
        const std::string call = DrawCallsign(std::ref(random), true);
        SCOPED_TRACE(call);
        EXPECT_TRUE(std::regex_match(call, kCallsign));
        for (const std::string ending : {"/P", "/M", "/QRP"})
            if (call.ends_with(ending))
                decorations.insert(ending);
        if (call.find('/') != std::string::npos && call.find('/') < 4)
            decorations.insert("portable");
    }
    EXPECT_EQ(decorations, (std::set<std::string>{"/M", "/P", "/QRP", "portable"}));
    for (int i = 0; i < 500; ++i)
        EXPECT_EQ(DrawCallsign(std::ref(random), false).find('/'), std::string::npos);
}

TEST(Qso, HasTheShapeOfAContactAndKeysWhole)
{
    for (const QsoLanguage language : {QsoLanguage::English, QsoLanguage::Russian})
        for (const bool signs : {true, false}) {
            SCOPED_TRACE(int(language) * 2 + signs);
            RandomSource random(9);
            const std::string qso = BuildQso(language, signs, std::ref(random));
            // The general call: CQ, or ВСЕМ in Russian.
            EXPECT_TRUE(qso.rfind("CQ CQ ", 0) == 0 ||
                        (language == QsoLanguage::Russian &&
                         qso.rfind("\xC2\xD1\xC5\xCC \xC2\xD1\xC5\xCC ", 0) == 0))
                << qso;
            EXPECT_NE(qso.find(" 73 "), std::string::npos);
            EXPECT_NE(qso.find("RST "), std::string::npos);
            EXPECT_NE(qso.find(signs ? "<SK>" : " SK "), std::string::npos);
            const SignTable table = signs ? SignTable::International : SignTable::Window;
            for (const char c : qso)
                EXPECT_TRUE(c == ' ' || (signs && (c == '<' || c == '>')) ||
                            !FindPattern(c, table).empty())
                    << "cannot key " << c;
        }
}

} // namespace
} // namespace tonvera
