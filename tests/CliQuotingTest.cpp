// Values and file names in tonvera-cli's messages are shown with escapes:
// a line break, a tab or a terminal's escape sequence in an argument can
// neither split a message in two nor reach the terminal.

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

namespace tonvera::test {
namespace {

TEST(CliQuoting, EveryMessageIsOneLineWithItsValuesEscaped)
{
    TempDir dir;
    struct Case {
        const char *name;
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        {"line break",
         {"groups", "--kind", "5\n"},
         "groups: --kind '5\\n': not one of digits, letters, mixed"},
        {"terminal escape sequence",
         {"render", "--rate", "\x1B[2J"},
         "render: --rate '\\x1B[2J': not one of 11025, 22050, 44100"},
        {"tab and carriage return",
         {"render", "--freq", "8\t0\r"},
         "render: --freq '8\\t0\\r': not a whole number from 300 to 3000"},
        {"quote and backslash",
         {"render", "--dot", "'\\"},
         "render: --dot '\\'\\\\': not a whole number from 10 to 300"},
        {"UTF-8 control character (CSI)",
         {"render", "--encoding", "\xC2\x9B"},
         "render: --encoding '\\u009B': not one of auto, cp1251, utf-8"},
        {"unknown option",
         {"check", "--a\x7F"},
         "check: unknown option '--a\\x7F' (an input whose name starts with '-' goes after "
         "\"--\")"},
        {"file name with a line break",
         {"render", "a\nb.txt"},
         "render: Cannot open file " + (dir / "a\\nb.txt").string() +
             ": No such file or directory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult run = RunCli(dir.path(), {.args = c.args});
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(run.err, "tonvera-cli " + c.says + "\n");
    }
}

} // namespace
} // namespace tonvera::test
