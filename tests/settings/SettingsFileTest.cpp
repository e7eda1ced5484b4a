// The settings file's model: what a line means, which sections a command
// takes and in what order, and the edit that keeps the learner's lines.

#include "SettingsFile.h"

#include <gtest/gtest.h>

namespace tonvera::settings {
namespace {

const CommandTable kCommands = {
    {"train", {{"wpm"}, {"freq"}, {"qrn", 0, false}}},
    {"render", {{"wpm"}, {"format"}}},
    {"drill signs", {{"wpm"}, {"in-a-row"}}},
    {"drill calls", {{"start-wpm"}, {"count"}}},
};

std::vector<std::string> Applied(const std::string &text, std::string_view command)
{
    std::vector<std::string> shown;
    for (const Setting &setting : SettingsFor(ParseSettings(text, "f", kCommands), command))
        shown.push_back(setting.key + "=" + setting.value + "@" + std::to_string(setting.line));
    return shown;
}

TEST(SettingsFile, ACommandTakesTheTopThenItsCommandsSectionThenItsOwn)
{
    const std::string text = "[drill calls]\nstart-wpm = 25\n"
                             "[drill]\nstart-wpm = 20\ncount = 9\n"
                             "[train]\nwpm = 18\n";
    using Lines = std::vector<std::string>;
    EXPECT_EQ(Applied(text, "drill calls"),
              (Lines{"start-wpm=20@4", "count=9@5", "start-wpm=25@2"}));
    EXPECT_EQ(Applied(text, "drill signs"), (Lines{"start-wpm=20@4", "count=9@5"}));
    EXPECT_EQ(Applied(text, "train"), (Lines{"wpm=18@7"}));
    EXPECT_EQ(Applied("wpm = 22\n[train]\nwpm = 18\n", "render"), (Lines{"wpm=22@1"}));
}

TEST(SettingsFile, CommentsAfterAValueAreComments)
{
    using Lines = std::vector<std::string>;
    EXPECT_EQ(Applied("wpm = 22 # fast enough\nfreq = 600\t; mine\n[train] # mine\n", "train"),
              (Lines{"wpm=22@1", "freq=600@2"}));
    // Without a blank before it, # is part of the value.
    EXPECT_EQ(Applied("format = a#b\n", "render"), (Lines{"format=a#b@1"}));
}

TEST(SettingsFile, ARefusedLineNamesTheFileAndTheLine)
{
    struct Case {
        const char *text;
        const char *message;
    };
    const Case cases[] = {
        {"wpm = 22\n[listen]\n", "f, line 2: '[listen]' is not a command's section"},
        {"[drill calls]\nwpm = 22\n", "f, line 2: 'wpm' is no option of drill calls"},
        {"[drill]\nformat = flac\n", "f, line 2: 'format' is no option of drill"},
        {"bogus = 1\n", "f, line 1: 'bogus' is no option of any command"},
        {"seed = 7\n", "f, line 1: 'seed' is given on the command line only"},
        {"qrn = maybe\n", "f, line 1: 'qrn' 'maybe': not yes or no"},
        {"wpm 22\n", "f, line 1: 'wpm 22' is not a setting"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseSettings(c.text, "f", kCommands);
            ADD_FAILURE() << "taken";
        } catch (const SettingRefused &error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << error.what();
        }
    }
}

TEST(SettingsFile, SettingKeepsEveryOtherLineAndTheComment)
{
    struct Case {
        const char *before;
        const char *key;
        const char *after;
    };
    const Case cases[] = {
        {"", "wpm", "wpm = 30\n"},
        {"# mine\nwpm = 22  # fast\nfreq = 600\n", "wpm", "# mine\nwpm = 30  # fast\nfreq = 600\n"},
        {"freq = 600\n[train]\nwpm = 18\n", "wpm", "freq = 600\nwpm = 30\n[train]\nwpm = 18\n"},
        {"[train]\nwpm = 18\n", "wpm", "wpm = 30\n[train]\nwpm = 18\n"},
        {"", "start-wpm", "start-wpm = 30\n"},
        {"", "--count", "count = 30\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WithSetting(c.before, "f", c.key, "30", kCommands), c.after) << c.before;
    EXPECT_THROW(WithSetting("", "f", "seed", "7", kCommands), SettingRefused);
    EXPECT_THROW(WithSetting("", "f", "bogus", "7", kCommands), SettingRefused);
    EXPECT_THROW(WithSetting("", "f", "qrn", "7", kCommands), SettingRefused);
}

TEST(SettingsFile, SettingInASectionChangesOrAddsTheSectionsLine)
{
    struct Case {
        const char *before;
        const char *after;
    };
    const Case cases[] = {
        {"", "[train]\nwpm = 30\n"},
        {"wpm = 22\n", "wpm = 22\n\n[train]\nwpm = 30\n"},
        // The section's own line, not the top's nor another section's.
        {"wpm = 22\n[render]\nwpm = 25\n[train]\nwpm = 18  # mine\nfreq = 600\n",
         "wpm = 22\n[render]\nwpm = 25\n[train]\nwpm = 30  # mine\nfreq = 600\n"},
        {"[train]\nfreq = 600\n[render]\nwpm = 25\n",
         "[train]\nfreq = 600\nwpm = 30\n[render]\nwpm = 25\n"},
        {"[train]\n# nothing yet\n[render]\n", "[train]\nwpm = 30\n# nothing yet\n[render]\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WithSetting(c.before, "f", "wpm", "30", kCommands, "train"), c.after) << c.before;
    // An option of another command is none of the section's.
    EXPECT_THROW(WithSetting("", "f", "format", "mp3", kCommands, "train"), SettingRefused);
}

} // namespace
} // namespace tonvera::settings
