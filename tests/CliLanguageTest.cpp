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

// Two Cyrillic letters in a row: a Russian word. English texts may still
// name single letters (Ё and Ъ) or the signs of a lesson.
bool HasRussianWord(const std::string &text)
{
    const auto lead = [&](std::size_t i) { return text[i] == '\xD0' || text[i] == '\xD1'; };
    for (std::size_t i = 0; i + 3 < text.size(); ++i)
        if (lead(i) && lead(i + 2))
            return true;
    return false;
}

// Lines with English prose: two English words in a row, neither part of an
// option, a file name or a command (a drill's too). Examples of commands (indented) are not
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
        // A drill is named by two words: "tonvera-cli drill signs".
        static const std::regex drill(R"(tonvera-cli drill [a-z]+)");
        line = std::regex_replace(line, drill, "tonvera-cli drill");
        if (std::regex_search(line, words))
            found.push_back(line);
    }
    return found;
}

struct Said {
    const char *name;
    std::vector<std::string> args;
    // Files in the run's folder beforehand, by their paths there; data/ is
    // the runs' XDG_DATA_HOME, so no learner's own history is touched.
    std::vector<std::pair<std::string, std::string>> files = {};
    std::vector<std::string> before = {}; // a run that prepares, e.g. a lesson recorded
    std::string input = {};               // standard input
    std::vector<std::pair<std::string, std::string>> environment = {};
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
    const Said &said = GetParam();
    for (const auto &[path, content] : said.files) {
        std::filesystem::create_directories((dir / path).parent_path());
        WriteFile(dir / path, content);
    }
    std::vector<std::pair<std::string, std::string>> environment = said.environment;
    environment.emplace_back("XDG_DATA_HOME", (dir / "data").string());
    if (!said.before.empty()) {
        ASSERT_EQ(RunCli(dir.path(), {.args = said.before, .environment = environment}).status, 0);
    }
    const CliResult english =
        RunCli(dir.path(), {.args = said.args, .input = said.input, .environment = environment});
    const CliResult russian = RunCli(
        dir.path(),
        {.args = said.args, .input = said.input, .locale = kRussian, .environment = environment});
    const std::string englishText = english.out + english.err;
    const std::string russianText = russian.out + russian.err;

    EXPECT_EQ(russian.status, english.status);
    EXPECT_FALSE(HasRussianWord(englishText)) << englishText;
    EXPECT_FALSE(EnglishProse(englishText).empty()) << "nothing to translate in " << englishText;
    EXPECT_TRUE(HasCyrillic(russianText)) << russianText;
    for (const std::string &line : EnglishProse(russianText))
        ADD_FAILURE() << "untranslated: " << line;
}

// A Koch lesson in Latin letters: its signs are no Cyrillic in the English
// report, nor its advice.
const std::vector<std::pair<std::string, std::string>> kCopied = {{"sent.txt", "KMKMK MKKMM"},
                                                                  {"copied.txt", "kmkmk mkmm"}};

const Said kSaid[] = {
    {"usage", {"--help"}},
    {"render_help", {"render", "--help"}},
    {"play_help", {"play", "--help"}},
    {"groups_help", {"groups", "--help"}},
    {"check_help", {"check", "--help"}},
    {"train_help", {"train", "--help"}},
    {"progress_help", {"progress", "--help"}},
    {"decode_help", {"decode", "--help"}},
    {"send_help", {"send", "--help"}},
    {"no_command", {}},
    {"unknown_command", {"listen"}},
    {"unknown_option", {"render", "--loud"}},
    {"not_a_number", {"render", "--freq", "high"}},
    {"not_a_choice", {"groups", "--kind", "vowels"}},
    {"missing_file", {"render", "missing.txt"}},
    {.name = "skipped_signs", .args = {"render", "-o", "lesson.wav"}, .input = "CQ ?!"},
    {.name = "unwritable_output",
     .args = {"render", "-o", "no/such/folder/lesson.wav"},
     .input = "CQ"},
    {.name = "unknown_extension", .args = {"render", "-o", "lesson.m4a"}, .input = "CQ"},
    {"check_without_copy", {"check", "sent.txt"}},
    {"check_report", {"check", "sent.txt", "copied.txt"}, kCopied},
    {"check_too_different",
     {"check", "sent.txt", "copied.txt"},
     {{"sent.txt", std::string(1000000, 'E')}, {"copied.txt", "EEEEE"}}},
    {"train_reads_no_file", {"train", "lesson.txt"}},
    {"progress_without_lessons", {"progress"}},
    {"progress_table", {"progress"}, kCopied, {"check", "--record", "sent.txt", "copied.txt"}},
    {"history_not_a_database",
     {"progress"},
     {{"data/tonvera/history.sqlite3", std::string(5000, '#')}}},
    {.name = "play_without_sound_server",
     .args = {"play"},
     .input = "E",
     .environment = {{"PULSE_SERVER", "unix:/nonexistent"}}},
    {"conditions_refused", {"play", "--speed-up", "15-25", "--wpm", "20"}},
    {"koch_out_of_range", {"groups", "--koch", "50"}},
    {"two_sources_of_groups", {"groups", "--kind", "digits", "--qso"}},
    {"words_file_without_a_word", {"groups", "--words", "/dev/null"}},
    {"version", {"--version"}},
    {"unknown_short_option", {"render", "-qz"}},
    {"config_help", {"config", "--help"}},
    {"config_settings",
     {"config", "train", "-e", "12"},
     {{"config/tonvera/tonvera-cli.conf", "wpm = 22\n"}}},
    {"config_bad_line", {"groups"}, {{"config/tonvera/tonvera-cli.conf", "wpm 22\n"}}},
    {"config_set_without_value", {"config", "set", "wpm"}},
    {"drill_help", {"drill", "--help"}},
    {"drill_signs_help", {"drill", "signs", "--help"}},
    {"drill_without_terminal", {"drill", "signs"}},
    {"drill_calls_help", {"drill", "calls", "--help"}},
    {"drill_words_help", {"drill", "words", "--help"}},
    {"drill_pileup_help", {"drill", "pileup", "--help"}},
    {.name = "drill_pileup_summary",
     .args = {"drill", "pileup", "--stations", "2", "--calls-file", "calls.txt", "--script",
              "answers.txt"},
     .files = {{"calls.txt", "AA1A\nBB2B\n"}, {"answers.txt", "10 AA1A\n10 XX1X\n"}},
     .environment = {{"LD_LIBRARY_PATH", FAKE_PULSE_DIR}, {"FAKE_PULSE_INSTANT", "1"}}},
    {"drill_contest_help", {"drill", "contest", "--help"}},
    {.name = "drill_contest_review",
     .args = {"drill", "contest", "--activity", "1", "--calls-file", "calls.txt", "--script",
              "answers.txt"},
     .files = {{"calls.txt", "UA3AAA\nDL1BBB\n"},
               {"answers.txt", "10 UA3AAA\n10 CQ\n10 UA3AAB\n10 UA3AAA\n10 ?\n10 MO\n10 DL1BBB\n"}},
     .environment = {{"LD_LIBRARY_PATH", FAKE_PULSE_DIR}, {"FAKE_PULSE_INSTANT", "1"}}},
    {"drill_words_not_of_the_signs",
     {"drill", "words", "--chars", "K", "--script", "none.txt"},
     {{"none.txt", ""}}},
    {.name = "drill_calls_summary",
     .args = {"drill", "calls", "--calls-file", "calls.txt", "--script", "answers.txt"},
     .files = {{"calls.txt", "DL1ABC\n"}, {"answers.txt", "10 DL1ABD\n"}},
     .environment = {{"LD_LIBRARY_PATH", FAKE_PULSE_DIR}, {"FAKE_PULSE_INSTANT", "1"}}},
    {.name = "drill_signs_summary",
     .args = {"drill", "signs", "--chars", "K", "--script", "answers.txt"},
     .files = {{"answers.txt", "10 K\n10 x\n10 K\n"}},
     .environment = {{"LD_LIBRARY_PATH", FAKE_PULSE_DIR}, {"FAKE_PULSE_INSTANT", "1"}}},
};

INSTANTIATE_TEST_SUITE_P(Said, CliLanguage, ::testing::ValuesIn(kSaid),
                         [](const auto &row) { return std::string(row.param.name); });

} // namespace
} // namespace tonvera::test
