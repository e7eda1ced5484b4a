// train's copy typed on a terminal, through a pseudo-terminal: copied as the
// sound plays, blank lines and all; ended by Ctrl-D or by an empty line once
// the sound has ended; and nothing typed left for the shell on any way out,
// the terminal's settings as they were.

#include "CliRun.h"
#include "TestFiles.h"

#include "History.h"

#include <gtest/gtest.h>

#include <csignal>

namespace tonvera::test {
namespace {

constexpr const char *kCopying = "Copy as you hear it";
constexpr const char *kSoundEnded = "The sound has ended";
// The stand-in sound ends once the test creates this file.
constexpr const char *kEndSound = "sound.end";

struct Case {
    const char *fault;
    std::vector<Typed> typed;
    int status;
    std::string copied; // as kept; nothing kept when empty
};

TEST(CliTerminalCopy, TypedAsTheSoundPlaysAndNothingLeftForTheShell)
{
    // Each line typed is echoed once the terminal holds it: only then is
    // the sound let end.
    const Typed twoGroupsAndABlankLine{kCopying, "КМКМК\n\nММКМК\n"};
    const Typed soundEndsAfterThem{"ММКМК\r\n", "", kEndSound};
    const Case cases[] = {
        {"a blank line while the sound played ended the copy, the second group was missed and "
         "the shell ran it",
         {twoGroupsAndABlankLine, soundEndsAfterThem, {kSoundEnded, "\n"}},
         0,
         "КМКМК\n\nММКМК\n\n"},
        {"lines typed after the empty line that ended the copy were left for the shell",
         {twoGroupsAndABlankLine, soundEndsAfterThem, {kSoundEnded, "\necho LEFT\necho"}},
         0,
         "КМКМК\n\nММКМК\n\n"},
        {"a line of blanks after the sound did not end the copy",
         {twoGroupsAndABlankLine, soundEndsAfterThem, {kSoundEnded, "  \n"}},
         0,
         "КМКМК\n\nММКМК\n  \n"},
        {"a line typed after Ctrl-D during the sound was left for the shell",
         {{kCopying, "КМКМК\n\nММКМК\n\x04"},
          {"ММКМК\r\n", "echo LEFT\n"},
          {"echo LEFT\r\n", "", kEndSound}},
         0,
         "КМКМК\n\nММКМК\n"},
        {"a line typed after the sound was not part of the copy",
         {{kCopying, "КМКМК\n"}, {"КМКМК\r\n", "", kEndSound}, {kSoundEnded, "ММКМК\n\n"}},
         0,
         "КМКМК\nММКМК\n\n"},
        {"a signal while the copy was awaited left the line being typed for the shell",
         {{kCopying, "КМКМК\n"},
          {"КМКМК\r\n", "", kEndSound},
          {kSoundEnded, "echo LEFT"},
          {"echo LEFT", "", "", SIGTERM}},
         128 + SIGTERM,
         ""},
        {"Ctrl-C during the sound left the line being typed for the shell",
         {{kCopying, "КМКМК\necho LEFT"}, {"echo LEFT", "\x03"}},
         128 + SIGINT,
         ""},
        {"an empty copy's question was answered by a line typed before it was asked",
         {{kCopying, " \n \n"},
          {" \r\n \r\n", "", kEndSound},
          {kSoundEnded, "\ny\n"},
          {"[y/N]", "\n"}},
         1,
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        TempDir dir;
        const std::filesystem::path data = dir / "data";
        const CliResult result =
            RunCli(dir.path(), {.args = {"train", "--chars", "КМ", "--groups", "2", "--no-intro"},
                                .terminal = true,
                                .typed = c.typed,
                                .environment = {{"XDG_DATA_HOME", data.string()},
                                                {"LD_LIBRARY_PATH", FAKE_PULSE_DIR},
                                                {"FAKE_PULSE_INSTANT", "1"},
                                                {"FAKE_PULSE_HOLD", (dir / kEndSound).string()}}});
        EXPECT_EQ(result.status, c.status) << ::testing::PrintToString(result.out);
        EXPECT_EQ(result.cuesShown, c.typed.size()) << result.out;
        EXPECT_EQ(result.unread, "") << result.out;
        EXPECT_TRUE(result.settingsKept);
        const std::filesystem::path history = data / "tonvera/history.sqlite3";
        if (c.copied.empty()) {
            EXPECT_TRUE(!std::filesystem::exists(history) ||
                        History(history, HistoryAccess::Read).Recent(1).empty());
            continue;
        }
        const std::vector<Lesson> kept = History(history, HistoryAccess::Read).Recent(1);
        if (kept.size() != 1) {
            ADD_FAILURE() << "nothing kept: " << result.out;
            continue;
        }
        EXPECT_EQ(kept[0].copied, c.copied);
    }
}

} // namespace
} // namespace tonvera::test
