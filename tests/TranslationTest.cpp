// The command line's texts in the user's language, and only where asked:
// the window shares the cores and keeps its own texts even when the
// catalogue is installed and the locale is Russian.

#include "Translation.h"

#include "LocalNumbers.h"

#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>
#include <libintl.h>
#include <string>
#include <vector>

namespace tonvera {
namespace {

class RussianLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("LC_ALL", "ru_RU.UTF-8", 1);
        ::unsetenv("LANGUAGE");
        // What Qt does at start, and a catalogue where an installed one is.
        ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr) << "ru_RU.UTF-8 is not installed";
        ::bindtextdomain(kTextDomain, TONVERA_LOCALE_DIR);
    }
};

TEST_F(RussianLocale, TranslatesOnlyInAProgramThatAsks)
{
    EXPECT_STREQ(_("Cannot write file"), "Cannot write file");
    EXPECT_STREQ(P_("{1} groups of {2}", "{1} groups of {2}", 3), "{1} groups of {2}");

    UseUserLanguage();
    EXPECT_STREQ(_("Cannot write file"), "не удаётся записать файл");
    EXPECT_STREQ(_("a text no catalogue has"), "a text no catalogue has");
}

TEST_F(RussianLocale, CountsInRussiansThreeForms)
{
    UseUserLanguage();
    const struct {
        unsigned long count;
        const char *form;
    } cases[] = {
        {1, "{1} группа по {2}"},  {2, "{1} группы по {2}"},   {4, "{1} группы по {2}"},
        {5, "{1} групп по {2}"},   {11, "{1} групп по {2}"},   {12, "{1} групп по {2}"},
        {21, "{1} группа по {2}"}, {22, "{1} группы по {2}"},  {111, "{1} групп по {2}"},
        {0, "{1} групп по {2}"},   {101, "{1} группа по {2}"},
    };
    for (const auto &c : cases)
        EXPECT_STREQ(P_("{1} group of {2}", "{1} groups of {2}", c.count), c.form) << c.count;
}

// Numbers for people as each language writes them: Russian with a decimal
// comma, a no-break space before each unit, en dashes in ranges and the
// speed in signs per minute as well (PARIS: five signs a word); a whole
// speed shows no decimal.
TEST_F(RussianLocale, WritesNumbersAsTheLanguageDoes)
{
    const auto all = [] {
        return std::vector<std::string>{LocalDecimal(70.0),      LocalDecimal(0.25),
                                        LocalDecimal(0.425, 2),  LocalDecimal(49.6, 0),
                                        LocalPercent(90.0),      LocalMilliseconds(249.6),
                                        LocalSpeed(40.0),        LocalSpeed(18),
                                        LocalSpeed(17.5),        LocalSpeed(17.46),
                                        LocalSpeed(19.96),       LocalSpeed(5.04),
                                        LocalSpeedRange(10, 30), LocalSpeedRange(10.0, 12.5),
                                        LocalRange("18", "30")};
    };
    const std::vector<std::string> english = {
        "70.0",     "0.2",      "0.42",   "50",    "90.0%",     "250 ms",      "40 WPM", "18 WPM",
        "17.5 WPM", "17.5 WPM", "20 WPM", "5 WPM", "10-30 WPM", "10-12.5 WPM", "18-30"};
    EXPECT_EQ(all(), english) << "a program that does not ask keeps English";

    UseUserLanguage();
    const std::vector<std::string> russian = {"70,0",
                                              "0,2",
                                              "0,42",
                                              "50",
                                              "90,0\u00a0%",
                                              "250\u00a0мс",
                                              "40\u00a0WPM (200\u00a0зн/мин)",
                                              "18\u00a0WPM (90\u00a0зн/мин)",
                                              "17,5\u00a0WPM (88\u00a0зн/мин)",
                                              "17,5\u00a0WPM (88\u00a0зн/мин)",
                                              "20\u00a0WPM (100\u00a0зн/мин)",
                                              "5\u00a0WPM (25\u00a0зн/мин)",
                                              "10–30\u00a0WPM (50–150\u00a0зн/мин)",
                                              "10–12,5\u00a0WPM (50–63\u00a0зн/мин)",
                                              "18–30"};
    EXPECT_EQ(all(), russian);
}

TEST(Substituted, PutsEachValueWhereThePatternSays)
{
    const struct {
        const char *pattern;
        const char *text;
    } cases[] = {
        {"{1} then {2}", "a then b"},
        {"{2} before {1}", "b before a"},
        {"{1}{1}", "aa"},
        {"{3} is not given", "{3} is not given"},
        {"{0}, {}, {x} and {12}", "{0}, {}, {x} and {12}"},
        {"ends in {", "ends in {"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Substituted(c.pattern, {"a", "b"}), c.text) << c.pattern;
}

} // namespace
} // namespace tonvera
