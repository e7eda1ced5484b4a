// tonvera-cli speaks the user's language: under a Russian locale every help
// text and message is Russian, under any other English. A text left out of
// the catalogue, or never marked for it, shows as English prose among the
// Russian and fails here.

#include "CliRun.h"
#include "TestFiles.h"

#include <clocale>
#include <gtest/gtest.h>
#include <locale.h>
#include <regex>
#include <sstream>

namespace tonvera::test {
namespace {

constexpr const char *kRussian = "ru_RU.UTF-8";

bool HasCyrillic(const std::string &text)
{
    // UTF-8's Cyrillic letters: lead bytes D0 and D1.
    return text.find('\xD0') != std::string::npos || text.find('\xD1') != std::string::npos;
}

// Lines with English prose: two English words in a row, neither part of an
// option, a file name or a command. Examples of commands (indented) are not
// prose; messages start with the program's name.
std::vector<std::string> EnglishProse(const std::string &text)
{
    static const std::regex words(R"((^|[ (])[a-z]{2,} [a-z]{2,}([ ,.;:)]|$))");
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start != std::string::npos && start > 0 && line.compare(start, 12, "tonvera-cli ") == 0)
            continue;
        if (std::regex_search(line, words))
            found.push_back(line);
    }
    return found;
}

struct Said {
    const char *name;
    std::vector<std::string> args;
    std::string input = {}; // standard input
};

void PrintTo(const Said &said, std::ostream *out)
{
    *out << said.name;
}

class CliLanguage : public ::testing::TestWithParam<Said> {
protected:
    void SetUp() override
    {
        const locale_t russian = ::newlocale(LC_ALL_MASK, kRussian, nullptr);
        ASSERT_NE(russian, locale_t(nullptr))
            << kRussian << " is not installed; scripts/setup-debian.sh makes it";
        ::freelocale(russian);
    }
};

TEST_P(CliLanguage, RussianUnderARussianLocaleAndEnglishOtherwise)
{
    TempDir dir;
    const CliResult english =
        RunCli(dir.path(), {.args = GetParam().args, .input = GetParam().input});
    const CliResult russian = RunCli(
        dir.path(), {.args = GetParam().args, .input = GetParam().input, .locale = kRussian});
    const std::string englishText = english.out + english.err;
    const std::string russianText = russian.out + russian.err;

    EXPECT_EQ(russian.status, english.status);
    EXPECT_FALSE(HasCyrillic(englishText)) << englishText;
    EXPECT_FALSE(EnglishProse(englishText).empty()) << "nothing to translate in " << englishText;
    EXPECT_TRUE(HasCyrillic(russianText)) << russianText;
    for (const std::string &line : EnglishProse(russianText))
        ADD_FAILURE() << "untranslated: " << line;
}

const Said kSaid[] = {
    {"usage", {"--help"}},
    {"render_help", {"render", "--help"}},
    {"play_help", {"play", "--help"}},
    {"groups_help", {"groups", "--help"}},
    {"check_help", {"check", "--help"}},
    {"train_help", {"train", "--help"}},
    {"progress_help", {"progress", "--help"}},
    {"no_command", {}},
    {"unknown_command", {"listen"}},
    {"unknown_option", {"render", "--loud"}},
    {"option_given_twice", {"groups", "--groups", "5", "--groups", "6"}},
    {"not_a_number", {"render", "--freq", "high"}},
    {"not_a_choice", {"groups", "--kind", "vowels"}},
    {"missing_file", {"render", "missing.txt"}},
    {"skipped_signs", {"render", "-o", "lesson.wav"}, "CQ ?!"},
    {"unwritable_output", {"render", "-o", "no/such/folder/lesson.wav"}, "CQ"},
    {"unknown_extension", {"render", "-o", "lesson.m4a"}, "CQ"},
    {"check_without_copy", {"check", "sent.txt"}},
};

INSTANTIATE_TEST_SUITE_P(Said, CliLanguage, ::testing::ValuesIn(kSaid),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tonvera::test
