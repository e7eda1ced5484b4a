// The learner's remembered settings (tonvera-cli.conf), config, and the
// command-line habits of the field's tools: short forms, combined flags,
// -q, the hint after a usage error.

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace tonvera::test {
namespace {

class CliSettingsTest : public testing::Test {
protected:
    CliResult Cli(std::vector<std::string> args, std::string input = {})
    {
        return RunCli(dir_.path(), {.args = std::move(args), .input = std::move(input)});
    }
    CliResult Cli(CliRun run) { return RunCli(dir_.path(), run); }

    // CliRun gives every run dir/config as XDG_CONFIG_HOME.
    std::filesystem::path SettingsFile() const
    {
        return dir_.path() / "config/tonvera/tonvera-cli.conf";
    }
    void WriteSettings(const std::string &text)
    {
        std::filesystem::create_directories(SettingsFile().parent_path());
        WriteFile(SettingsFile(), text);
    }
    std::string Groups(std::vector<std::string> options)
    {
        std::vector<std::string> args{"groups", "--seed",     "7",     "--groups",
                                      "3",      "--encoding", "cp1251"};
        args.insert(args.end(), options.begin(), options.end());
        const CliResult run = Cli(args);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }

    TempDir dir_;
};

bool OnlyOf(const std::string &text, const std::string &signs)
{
    return !text.empty() && text.find_first_not_of(signs + " ") == std::string::npos;
}

const std::string kDigits = "0123456789";
const std::string kLatinLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Windows-1251 capitals А to Я but Ъ, the window's Cyrillic signs.
const std::string kCyrillicLetters = [] {
    std::string letters;
    for (int byte = 0xC0; byte <= 0xDF; ++byte)
        if (byte != 0xDA)
            letters += char(byte);
    return letters;
}();

TEST_F(CliSettingsTest, TheFileGivesDefaultsAndTheCommandLineWins)
{
    struct Case {
        const char *fault;
        std::string settings;
        std::vector<std::string> options;
        const std::string &signs; // what the groups are drawn from
    };
    const Case cases[] = {
        {"a setting for every command was not read",
         "# mine\nkind = letters\n",
         {},
         kCyrillicLetters},
        {"the command line lost to the file", "kind = letters\n", {"--kind", "digits"}, kDigits},
        {"--no-config did not leave the file unread", "kind = letters\n", {"--no-config"}, kDigits},
        {"a command's section was not read", "[groups]\nkind = letters\n", {}, kCyrillicLetters},
        {"another command's section was read", "[train]\nkind = letters\n", {}, kDigits},
        {"a command's section lost to the settings for all",
         "latin = no\n[groups]\nlatin = yes\n[train]\nfreq = 600\n",
         {"--kind", "letters"},
         kLatinLetters},
        {"a flag set to no in a section stayed on",
         "kind = letters\nlatin = yes\n[groups]\nlatin = no\n",
         {},
         kCyrillicLetters},
        {"a byte-order mark spoilt the first line",
         "\xEF\xBB\xBFkind = letters\r\n",
         {},
         kCyrillicLetters},
        {"a flag given again on the command line was refused",
         "latin = yes\n",
         {"--latin", "--kind", "letters"},
         kLatinLetters},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        WriteSettings(c.settings);
        const std::string out = Groups(c.options);
        EXPECT_TRUE(OnlyOf(out, c.signs)) << out;
    }
}

TEST_F(CliSettingsTest, ABadLineIsOneLineNamingTheFileAndTheLineAndNothingIsWritten)
{
    struct Case {
        const char *line;
        const char *says;
    };
    const Case cases[] = {
        {"wpm 22", "'wpm 22' is not a setting such as"},
        {"wmp = 22", "'wmp' is no option of any command"},
        {"[listen]", "'[listen]' is not a command's section"},
        {"qrn = maybe", "'qrn' 'maybe': not yes or no"},
        {"wpm =", "'wpm': an empty value"},
        {"output = lesson.wav", "'output' is given on the command line only"},
        {"[render]\nkind = letters", "'kind' is no option of render"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        WriteSettings(std::string("# speeds\n\n") + c.line + "\n");
        const int line = 3 + int(std::count(c.line, c.line + std::strlen(c.line), '\n'));
        const CliResult run = Cli({"render", "-o", "lesson.wav"}, "PARIS");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "tonvera-cli render: " + SettingsFile().string() + ", line " +
                               std::to_string(line) + ": " + c.says +
                               run.err.substr(std::min(run.err.size(), run.err.find(c.says) +
                                                                           std::strlen(c.says))));
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir_.path() / "lesson.wav"));
    }
    // A value the option refuses names the line it came from.
    WriteSettings("\nwpm = fast\n");
    const CliResult run = Cli({"render", "-o", "lesson.wav"}, "PARIS");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "tonvera-cli render: --wpm 'fast': not a whole number from 5 to 60 (" +
                           SettingsFile().string() + ", line 2)\n");
    EXPECT_EQ(Cli({"render", "--wpm", "20", "-o", "lesson.wav"}, "PARIS").status, 0)
        << "the command line's value replaces the file's before it is judged";
}

TEST_F(CliSettingsTest, ConfigShowsEachSettingAndWhereItCameFrom)
{
    WriteSettings("wpm = 22\nfreq = 600\n[render]\nramp = 2\n");
    const CliResult run = Cli({"config", "train", "-e", "12", "--freq", "700"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string file = SettingsFile().string();
    for (const std::string &line : {"  wpm = 22                  " + file + ", line 1\n",
                                    std::string("  farnsworth = 12           the command line\n"),
                                    std::string("  freq = 700                the command line\n"),
                                    std::string("  ramp = 5                  default\n")})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "in:\n" << run.out;
    EXPECT_NE(
        Cli({"config", "render"}).out.find("  ramp = 2                  " + file + ", line 4"),
        std::string::npos);
    EXPECT_EQ(Cli({"config", "listen"}).status, 2);
}

// config and the settings file know each command's options from a list of
// their own: each must be one the command takes.
TEST_F(CliSettingsTest, ConfigKnowsNoOptionItsCommandRefuses)
{
    for (const char *command : {"render", "play", "groups", "check", "train", "progress"}) {
        SCOPED_TRACE(command);
        const CliResult shown = Cli({"config", command});
        ASSERT_EQ(shown.status, 0) << shown.err;
        std::istringstream lines(shown.out);
        std::string line;
        std::getline(lines, line); // the heading
        int options = 0;
        while (std::getline(lines, line)) {
            const std::string name = line.substr(2, line.find(' ', 2) - 2);
            const CliResult run = Cli({command, "--" + name + "=1", "--help"});
            EXPECT_EQ(run.err.find("unknown option"), std::string::npos) << run.err;
            ++options;
        }
        EXPECT_GT(options, 3);
    }
}

TEST_F(CliSettingsTest, ConfigSetKeepsTheUsersLines)
{
    struct Step {
        std::vector<std::string> args;
        int status;
        std::string file; // afterwards
    };
    const std::string mine = "# my speed\nwpm = 20\n\n[render]\nformat = flac\n";
    const Step steps[] = {
        {{"config", "set", "wpm", "25"}, 0, "# my speed\nwpm = 25\n\n[render]\nformat = flac\n"},
        {{"config", "set", "--freq", "600"},
         0,
         "# my speed\nwpm = 25\nfreq = 600\n\n[render]\nformat = flac\n"},
        {{"config", "set", "qrn", "yes"},
         0,
         "# my speed\nwpm = 25\nfreq = 600\nqrn = yes\n\n[render]\nformat = flac\n"},
        {{"config", "set", "wmp", "25"},
         2,
         "# my speed\nwpm = 25\nfreq = 600\nqrn = yes\n\n[render]\nformat = flac\n"},
        {{"config", "set", "qrn", "maybe"},
         2,
         "# my speed\nwpm = 25\nfreq = 600\nqrn = yes\n\n[render]\nformat = flac\n"},
        {{"config", "set", "wpm"},
         2,
         "# my speed\nwpm = 25\nfreq = 600\nqrn = yes\n\n[render]\nformat = flac\n"},
    };
    WriteSettings(mine);
    for (const Step &step : steps) {
        SCOPED_TRACE(step.args[2]);
        const CliResult run = Cli(step.args);
        EXPECT_EQ(run.status, step.status) << run.err;
        EXPECT_EQ(ReadFile(SettingsFile()), step.file);
    }

    // A file with a bad line is left as it is.
    WriteSettings("wpm 20\n");
    EXPECT_EQ(Cli({"config", "set", "wpm", "25"}).status, 2);
    EXPECT_EQ(ReadFile(SettingsFile()), "wpm 20\n");

    // Folders that cannot be made are named.
    std::filesystem::remove_all(dir_.path() / "config");
    WriteFile(dir_.path() / "config", "a file where the folder would be");
    const CliResult blocked = Cli({"config", "set", "signs", "itu"});
    EXPECT_EQ(blocked.status, 1);
    EXPECT_EQ(blocked.err, "tonvera-cli config: Cannot create folder " +
                               (dir_.path() / "config/tonvera").string() + ": Not a directory\n");
    std::filesystem::remove(dir_.path() / "config");

    // No file nor folder yet: both are made.
    std::filesystem::remove_all(dir_.path() / "config");
    EXPECT_EQ(Cli({"config", "set", "signs", "itu"}).status, 0);
    EXPECT_EQ(ReadFile(SettingsFile()), "signs = itu\n");
}

TEST_F(CliSettingsTest, ConfigSetThatCannotWriteLeavesTheFileWhole)
{
    const std::string mine = "# " + std::string(2000, 'x') + "\nwpm = 20\n";
    WriteSettings(mine);
    const CliResult full = Cli({.args = {"config", "set", "wpm", "25"}, .fileSizeLimit = 1000});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(std::count(full.err.begin(), full.err.end(), '\n'), 1) << full.err;
    EXPECT_NE(full.err.find("File too large"), std::string::npos) << full.err;
    EXPECT_EQ(ReadFile(SettingsFile()), mine);
    // The writers' lock stays; no temporary file does.
    for (const auto &entry : std::filesystem::directory_iterator(SettingsFile().parent_path()))
        if (entry.path().filename() != ".tonvera-cli.conf.lock") {
            EXPECT_EQ(entry.path(), SettingsFile()) << "a temporary file was left";
        }
}

TEST_F(CliSettingsTest, ShortFormsAndCombinedFlags)
{
    const std::string text = "PARIS";
    ASSERT_EQ(
        Cli({"render", "--wpm", "30", "--farnsworth", "10", "--freq", "600", "-o", "long.wav"},
            text)
            .status,
        0);
    const std::string expected = ReadFile(dir_.path() / "long.wav");
    struct Case {
        const char *fault;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"-w -e -f were unknown", {"-w", "30", "-e", "10", "-f", "600"}},
        {"a short option's value joined to it was refused", {"-w30", "-e10", "-f600"}},
        {"a flag before an option with a value was refused", {"-qw30", "-e", "10", "-f", "600"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        std::vector<std::string> args{"render", "-o", "short.wav"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult run = Cli(args, text);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadFile(dir_.path() / "short.wav"), expected);
    }
    const CliResult help = Cli({"render", "-hq"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: tonvera-cli render", 0), 0u) << help.out;
    const CliResult unknown = Cli({"render", "-qz"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err, "tonvera-cli render: unknown option '-z' in '-qz'\n");
}

TEST_F(CliSettingsTest, QuietSilencesWarnings)
{
    const CliResult said = Cli({"render", "-o", "lesson.wav"}, "CQ ?!");
    ASSERT_EQ(said.status, 0);
    EXPECT_NE(said.err.find("skipped"), std::string::npos) << said.err;
    for (const char *quiet : {"-q", "--quiet"}) {
        const CliResult run = Cli({"render", quiet, "-o", "lesson.wav"}, "CQ ?!");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "") << quiet;
    }
    WriteSettings("quiet = yes\n");
    EXPECT_EQ(Cli({"render", "-o", "lesson.wav"}, "CQ ?!").err, "") << "quiet from the file";
    WriteSettings("quiet = yes\n[render]\nquiet = no\n");
    EXPECT_NE(Cli({"render", "-o", "lesson.wav"}, "CQ ?!").err, "") << "quiet turned off again";
}

TEST_F(CliSettingsTest, AUsageErrorOnATerminalEndsWithTheHint)
{
    const CliResult terminal = Cli({.args = {"render", "--wpm", "fast"}, .terminal = true});
    EXPECT_EQ(terminal.status, 2);
    EXPECT_NE(terminal.out.find("not a whole number from 5 to 60\r\nTry 'tonvera-cli render "
                                "--help'.\r\n"),
              std::string::npos)
        << terminal.out;
    const CliResult russian = Cli({.args = {"listen"}, .terminal = true, .locale = "ru_RU.UTF-8"});
    EXPECT_NE(russian.out.find("Попробуйте «tonvera-cli --help»."), std::string::npos)
        << russian.out;
    const CliResult piped = Cli({"render", "--wpm", "fast"});
    EXPECT_EQ(piped.err, "tonvera-cli render: --wpm 'fast': not a whole number from 5 to 60\n")
        << "a log keeps the error's one line";
}

// The file and config know every command and drill from the table the
// program dispatches on.
TEST_F(CliSettingsTest, EveryCommandAndDrillHasItsSettings)
{
    const CliResult set = Cli({"config", "set", "start-wpm", "30"});
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(ReadFile(SettingsFile()), "start-wpm = 30\n");
    WriteSettings("count = 8\n[drill]\ncount = 5\n[drill calls]\nstart-wpm = 25\n[drill words]\n"
                  "step = 3\n");
    const CliResult calls = Cli({"config", "drill", "calls"});
    ASSERT_EQ(calls.status, 0) << calls.err;
    const std::string file = SettingsFile().string();
    EXPECT_NE(calls.out.find("  count = 5                 " + file + ", line 3\n"),
              std::string::npos)
        << calls.out;
    EXPECT_NE(calls.out.find("  start-wpm = 25            " + file + ", line 5\n"),
              std::string::npos)
        << calls.out;
    EXPECT_NE(calls.out.find("  step = 2                  default\n"), std::string::npos)
        << "another drill's section was read:\n"
        << calls.out;

    const CliResult bogus = Cli({"config", "bogus"});
    EXPECT_EQ(bogus.status, 2);
    EXPECT_EQ(bogus.err, "tonvera-cli config: unknown command 'bogus': render, play, groups, "
                         "check, train, progress, drill, decode or send\n");
    EXPECT_EQ(
        Cli({"config", "drill"}).err,
        "tonvera-cli config: config drill takes a drill: signs, calls, words, pileup or contest\n");
    WriteSettings("[drill pileup]\nstart-wpm = 25\n");
    EXPECT_EQ(Cli({"config", "drill", "pileup"}).err,
              "tonvera-cli config: " + file +
                  ", line 2: 'start-wpm' is no option of drill pileup\n");
}

// The forms the help gives: options before the command, flags sharing a dash.
TEST_F(CliSettingsTest, OptionsBeforeTheCommandAreTaken)
{
    WriteSettings("bogus line\n");
    const CliResult unread = Cli({"--no-config", "groups", "--groups", "1", "--seed", "1"});
    EXPECT_EQ(unread.status, 0) << unread.err;
    EXPECT_EQ(Cli({"groups", "--groups", "1"}).status, 2) << "the bad file was not read";
    EXPECT_EQ(Cli({"--bogus", "render"}).err, "tonvera-cli: unknown option '--bogus'\n");
    const CliResult help = Cli({"-hq"});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.out.rfind("Usage: tonvera-cli COMMAND", 0), 0u) << help.out;
    const CliResult quiet =
        Cli({.args = {"-q", "--no-config", "render", "-o", "lesson.wav"}, .input = "CQ ?!"});
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "") << "-q before the command was not the command's";
    const CliResult drillHelp = Cli({"-q", "--no-config", "drill", "calls", "--help"});
    EXPECT_EQ(drillHelp.status, 0) << drillHelp.err;
    EXPECT_EQ(drillHelp.out.rfind("Usage: tonvera-cli drill calls", 0), 0u) << drillHelp.out;
}

// Writers at once each read the file as the last one left it, so none of
// their settings is lost, however many there are.
TEST_F(CliSettingsTest, ConcurrentWritersLoseNoSetting)
{
    const std::vector<std::pair<std::string, std::string>> settings = {{"wpm", "22"},
                                                                       {"freq", "600"},
                                                                       {"farnsworth", "12"},
                                                                       {"rate", "22050"},
                                                                       {"ramp", "5"},
                                                                       {"groups", "11"},
                                                                       {"size", "4"},
                                                                       {"kind", "letters"},
                                                                       {"encoding", "utf-8"},
                                                                       {"snr", "10"},
                                                                       {"bandwidth", "500"},
                                                                       {"qsb", "50"},
                                                                       {"qrm", "2"},
                                                                       {"qrn", "yes"},
                                                                       {"signs", "itu"},
                                                                       {"in-a-row", "4"},
                                                                       {"reaction-limit", "900"},
                                                                       {"start-wpm", "20"},
                                                                       {"step", "2"},
                                                                       {"stations", "3"}};
    for (int trial = 0; trial < 3; ++trial) {
        std::filesystem::remove_all(dir_.path() / "config");
        std::vector<CliResult> results(settings.size());
        std::vector<std::thread> writers;
        for (std::size_t i = 0; i < settings.size(); ++i)
            writers.emplace_back([&, i] {
                results[i] = Cli({"config", "set", settings[i].first, settings[i].second});
            });
        for (std::thread &writer : writers)
            writer.join();
        const std::string text = ReadFile(SettingsFile());
        for (std::size_t i = 0; i < settings.size(); ++i) {
            EXPECT_EQ(results[i].status, 0) << results[i].err;
            const std::string line = settings[i].first + " = " + settings[i].second + "\n";
            EXPECT_NE(text.find(line), std::string::npos) << "lost: " << line << "in:\n" << text;
        }
    }
}

// The folder's sync after the rename fails: the setting is in the file and
// in force, and the message says so.
TEST_F(CliSettingsTest, AFailedFolderSyncSaysTheSettingIsIn)
{
    WriteSettings("freq = 600\n");
    const CliResult run = Cli({.args = {"config", "set", "wpm", "30"},
                               .environment = {{"LD_PRELOAD", TONVERA_FAULTS_LIBRARY},
                                               {"TONVERA_FAULTS", "fsync@2=EIO"}}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tonvera-cli config: wpm = 30 is set in " + SettingsFile().string() +
                           ", but not yet safely on the disk: Cannot write folder " +
                           SettingsFile().parent_path().string() + ": Input/output error\n");
    EXPECT_EQ(ReadFile(SettingsFile()), "freq = 600\nwpm = 30\n");
}

TEST_F(CliSettingsTest, ALinkIsWrittenThroughAndAReadOnlyFileRefused)
{
    std::filesystem::create_directories(dir_.path() / "dotfiles");
    const std::filesystem::path kept = dir_.path() / "dotfiles/tonvera-cli.conf";
    WriteFile(kept, "# mine\nfreq = 600\n");
    std::filesystem::create_directories(SettingsFile().parent_path());
    std::filesystem::create_symlink(kept, SettingsFile());
    const CliResult linked = Cli({"config", "set", "wpm", "22"});
    EXPECT_EQ(linked.status, 0) << linked.err;
    EXPECT_TRUE(std::filesystem::is_symlink(SettingsFile())) << "the link was replaced";
    EXPECT_EQ(ReadFile(kept), "# mine\nfreq = 600\nwpm = 22\n");

    std::filesystem::remove(SettingsFile());
    WriteSettings("wpm = 22\n");
    ::chmod(SettingsFile().c_str(), 0444);
    const CliResult readOnly = Cli({"config", "set", "wpm", "30"});
    EXPECT_EQ(readOnly.status, 1);
    EXPECT_EQ(readOnly.err, "tonvera-cli config: " + SettingsFile().string() +
                                " is read-only, and is left as it is (chmod u+w makes it "
                                "writable)\n");
    EXPECT_EQ(ReadFile(SettingsFile()), "wpm = 22\n");
    EXPECT_EQ(std::filesystem::status(SettingsFile()).permissions(), std::filesystem::perms(0444));
}

TEST_F(CliSettingsTest, LeftoversCommentsAndHugeFiles)
{
    // A config set killed outright left its temporary file; the next one
    // removes it.
    WriteSettings("wpm = 22 # fast enough\n");
    const std::filesystem::path stale = SettingsFile().parent_path() / ".tonvera-cli.conf.Ab12Cd";
    WriteFile(stale, "wpm = 2");
    EXPECT_EQ(Cli({"config", "set", "freq", "600"}).status, 0);
    EXPECT_FALSE(std::filesystem::exists(stale));

    // A comment after a value is a comment, and is kept when the value changes.
    EXPECT_EQ(Cli({"config", "set", "wpm", "25"}).status, 0);
    EXPECT_EQ(ReadFile(SettingsFile()), "wpm = 25 # fast enough\nfreq = 600\n");
    const CliResult shown = Cli({"config", "render"});
    EXPECT_NE(shown.out.find("  wpm = 25 "), std::string::npos) << shown.out;

    WriteSettings("# " + std::string(2 << 20, 'x') + "\n");
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"groups", "--groups", "1"}, {"config", "set", "wpm", "22"}}) {
        const CliResult huge = Cli(args);
        EXPECT_EQ(huge.status, 2);
        EXPECT_EQ(huge.err, "tonvera-cli " + args[0] + ": " + SettingsFile().string() +
                                ": larger than 1 MiB, which no settings file is\n");
    }
}

// config set checks a value as the commands that take it would, and writes
// nothing they would all refuse.
TEST_F(CliSettingsTest, ConfigSetRefusesWhatNoCommandTakes)
{
    const std::string mine = "# mine\nfreq = 600\n";
    WriteSettings(mine);
    struct Case {
        const char *key, *value, *message;
    };
    const Case refused[] = {
        {"wpm", "abc", "--wpm 'abc': not a whole number from 5 to 60"},
        {"wpm", "0", "--wpm '0': not a whole number from 5 to 60"},
        {"freq", "5000", "--freq '5000': not a whole number from 300 to 3000"},
        {"spacing", "bogus", "--spacing 'bogus': not one of classic, standard"},
        {"quality", "99", "--quality '99': not a whole number from 0 to 10"},
        {"speed-up", "25", "--speed-up '25': not FROM-TO"},
        {"size", "0", "--size '0': not a whole number from 1 to 10"},
        {"count", "0", "--count '0': not a whole number from 1 to 1000"},
        // The drills' own numbers, each read as its drill reads it.
        {"start-wpm", "0", "--start-wpm '0': not a whole number from 5 to 60"},
        {"step", "100", "--step '100': not a whole number from 1 to 10"},
        {"stations", "99", "--stations '99': not a whole number from 2 to 8"},
        {"in-a-row", "0", "--in-a-row '0': not a whole number from 1 to 20"},
        {"reaction-limit", "5", "--reaction-limit '5': not a whole number from 100 to 10000"},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.key);
        const CliResult run = Cli({"config", "set", c.key, c.value});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind(std::string("tonvera-cli config: ") + c.message, 0), 0u) << run.err;
        EXPECT_EQ(ReadFile(SettingsFile()), mine);
    }
    // What one command takes is kept, though another's default would not
    // take it (a WAV file has no quality; train's slower dot holds the ramp).
    for (const auto &[key, value] :
         {std::pair{"quality", "3"}, {"ramp", "20"}, {"encoding", "cp1251"}, {"start-wpm", "30"}})
        EXPECT_EQ(Cli({"config", "set", key, value}).status, 0) << key;

    // A drill that could not start now (no word of the course's two signs)
    // still shows its settings and takes its numbers.
    EXPECT_EQ(Cli({"config", "drill", "words"}).status, 0);
    EXPECT_EQ(Cli({"config", "set", "count", "20"}).status, 0);

    // A value written by hand is refused by every command with its place,
    // and config says so.
    WriteSettings("freq = 600\nwpm = abc\n");
    const std::string place = " (" + SettingsFile().string() + ", line 2)\n";
    const CliResult shown = Cli({"config", "render"});
    EXPECT_NE(shown.out.find("  wpm = abc                 " + SettingsFile().string() +
                             ", line 2 (refused: --wpm 'abc': not a whole number from 5 to 60)\n"),
              std::string::npos)
        << shown.out;
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"groups", "--groups", "1"},
          {"render", "-o", "a.wav"},
          {"play"},
          {"train"},
          {"drill", "signs"},
          {"drill", "pileup"}}) {
        const CliResult run = Cli(args, "E");
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_TRUE(run.err.ends_with("--wpm 'abc': not a whole number from 5 to 60" + place))
            << run.err;
    }
}

// An option given wins over a file's setting that it rules out, which is
// then left out, and config says so.
TEST_F(CliSettingsTest, TheCommandLineWinsOverAConflictingSetting)
{
    WriteFile(dir_.path() / "in.txt", "PARIS");
    WriteSettings("wpm = 22\nfarnsworth = 12\n");
    struct Case {
        std::vector<std::string> given, alone;
    };
    const Case cases[] = {
        {{"--dot", "60"}, {"--dot", "60", "--farnsworth", "12"}},
        {{"--speed-up", "15-25"}, {"--speed-up", "15-25"}},
        {{"--spacing", "classic"}, {"--wpm", "22", "--spacing", "classic"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given[0]);
        std::vector<std::string> withFile{"render", "-o", "file.wav", "in.txt"};
        withFile.insert(withFile.end(), c.given.begin(), c.given.end());
        const CliResult run = Cli(withFile);
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<std::string> alone{"--no-config", "render", "-o", "alone.wav", "in.txt"};
        alone.insert(alone.end(), c.alone.begin(), c.alone.end());
        ASSERT_EQ(Cli(alone).status, 0);
        EXPECT_EQ(ReadFile(dir_.path() / "file.wav"), ReadFile(dir_.path() / "alone.wav"));
    }
    const std::string file = SettingsFile().string();
    const CliResult shown = Cli({"config", "render", "--dot", "60"});
    EXPECT_NE(shown.out.find("  wpm = (by --dot)          default (wpm = 22 of " + file +
                             ", line 1 gives way to --dot)\n"),
              std::string::npos)
        << shown.out;
    // Each value and where it comes from, a default's too.
    EXPECT_NE(shown.out.find("  freq = 800                default\n"), std::string::npos)
        << shown.out;
    EXPECT_NE(Cli({"config", "drill", "calls"}).out.find("  freq = 700                default\n"),
              std::string::npos);
    // A later setting in the file wins over an earlier one in the same way,
    // so config set dot 60 beside wpm = 22 leaves no command refusing both.
    WriteSettings("wpm = 22\n[render]\ndot = 60\n");
    ASSERT_EQ(Cli({"render", "-o", "file.wav", "in.txt"}).status, 0);
    ASSERT_EQ(Cli({"--no-config", "render", "--dot", "60", "-o", "alone.wav", "in.txt"}).status, 0);
    EXPECT_EQ(ReadFile(dir_.path() / "file.wav"), ReadFile(dir_.path() / "alone.wav"));
    EXPECT_NE(
        Cli({"config", "render"}).out.find("(wpm = 22 of " + file + ", line 1 gives way to --dot)"),
        std::string::npos);

    // Each pair of options a command refuses together.
    struct Given {
        std::string setting;
        std::vector<std::string> command;
    };
    for (const Given &given : {Given{"koch = 5", {"send", "--calls"}},
                               Given{"kind = letters", {"groups", "--koch", "5"}},
                               Given{"groups = 5", {"train", "--duration", "1m"}},
                               Given{"spacing = classic", {"render", "--farnsworth", "12"}}}) {
        WriteSettings(given.setting + "\n");
        std::vector<std::string> args{"config"};
        args.insert(args.end(), given.command.begin(), given.command.end());
        const CliResult run = Cli(args);
        EXPECT_NE(run.out.find("(" + given.setting + " of " + file + ", line 1 gives way to " +
                               given.command[1] + ")"),
                  std::string::npos)
            << run.out;
    }
}

// As GNU tools do: a value overridden by a later one is still checked.
TEST_F(CliSettingsTest, EveryValueGivenIsChecked)
{
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--rate", "abc", "--rate", "22050"},
          {"-w", "0", "-w", "20"},
          {"--snr", "x", "--snr", "10"},
          {"--speed-up", "25", "--speed-up", "15-25"}}) {
        std::vector<std::string> run{"render", "-o", "a.wav"};
        run.insert(run.end(), args.begin(), args.end());
        const CliResult result = Cli(run, "E");
        EXPECT_EQ(result.status, 2) << args[1];
        EXPECT_NE(result.err.find("'" + args[1] + "'"), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(dir_.path() / "a.wav"));
    }
}

// A drill's help lists only the options it takes, and its refusal of an
// unknown one says nothing of input files, which no drill reads.
TEST_F(CliSettingsTest, TheDrillsHelpListsOnlyTheOptionsTheyTake)
{
    for (const char *drill : {"signs", "calls", "words", "pileup"}) {
        SCOPED_TRACE(drill);
        const CliResult help = Cli({"drill", drill, "--help"});
        ASSERT_EQ(help.status, 0);
        std::istringstream lines(help.out);
        int listed = 0;
        for (std::string line; std::getline(lines, line);) {
            if (!line.starts_with("  -"))
                continue;
            const std::string names = line.substr(0, line.find("  ", 2));
            for (std::size_t at = names.find("--"); at != std::string::npos;
                 at = names.find("--", at + 2)) {
                const std::string name = names.substr(at, names.find_first_of(" ,=", at) - at);
                const CliResult run = Cli({"drill", drill, name, "1", "--help"});
                EXPECT_EQ(run.err.find("unknown option"), std::string::npos) << run.err;
                ++listed;
            }
        }
        EXPECT_GT(listed, 8);
    }
    EXPECT_EQ(Cli({"drill", "calls", "--help"}).out.find("\n  --farnsworth"), std::string::npos);
    const CliResult pileup = Cli({"drill", "pileup", "--farnsworth", "12"});
    EXPECT_EQ(pileup.status, 2);
    EXPECT_EQ(pileup.err, "tonvera-cli drill pileup: unknown option '--farnsworth'\n");
}

// -q holds for the whole run: train reads its sound options a second time
// with its defaults, which once turned the warnings back on.
TEST_F(CliSettingsTest, QuietHoldsThroughTrainsOwnDefaults)
{
    WriteFile(dir_.path() / "words.txt", "CQ\nEXTRAORDINARILYLONGWORDS\nTEST\n");
    const std::vector<std::string> args{"train", "--words", "words.txt", "--duration", "5s"};
    const CliResult said = Cli(args);
    EXPECT_NE(said.err.find("longer than the lesson"), std::string::npos) << said.err;
    std::vector<std::string> quiet = args;
    quiet.push_back("-q");
    EXPECT_EQ(Cli(quiet).err.find("longer than the lesson"), std::string::npos);
}

// As getopt_long takes them: a long option shortened while it names only
// one, and -V for the version, as cw and cwgen have it.
TEST_F(CliSettingsTest, ShortenedLongOptionsAndDashV)
{
    EXPECT_EQ(Cli({"groups", "--gr", "3", "--se", "7", "--kin", "letters"}).out,
              Cli({"groups", "--groups", "3", "--seed", "7", "--kind", "letters"}).out);
    const CliResult ambiguous = Cli({"render", "--w", "25"});
    EXPECT_EQ(ambiguous.status, 2);
    EXPECT_EQ(ambiguous.err,
              "tonvera-cli render: option '--w' is ambiguous: --wpm, --word-space, --weight\n");
    for (const std::vector<std::string> &args : {std::vector<std::string>{"-V"},
                                                 {"--ver"},
                                                 {"render", "-V"},
                                                 {"drill", "-V"},
                                                 {"drill", "calls", "-V"},
                                                 {"progress", "--vers"}}) {
        const CliResult run = Cli(args);
        EXPECT_EQ(run.status, 0) << args.back() << run.err;
        EXPECT_EQ(run.out.rfind(std::string("tonvera-cli ") + TONVERA_VERSION + "\n", 0), 0u)
            << run.out;
    }
}

} // namespace
} // namespace tonvera::test

namespace tonvera::test {
namespace {

// Each row of config names a value, those a command works out in its own
// code as well, as its help gives them.
TEST_F(CliSettingsTest, ConfigShowsTheValueOfEverySetting)
{
    struct Shown {
        std::vector<std::string> args;
        std::vector<std::string> rows;
    };
    const Shown cases[] = {
        {{"train"},
         {"groups = 10", "size = 5", "course-wpm = 20", "bandwidth = 500", "weight = 50",
          "qrn = no", "snr = (none)", "seed = (from the clock)", "dot = (by --wpm)"}},
        {{"render", "--dot", "40"}, {"wpm = (by --dot)", "output = Test.wav", "encoding = auto"}},
        {{"groups"}, {"groups = 2", "kind = digits", "duration = (none)"}},
        {{"groups", "--qso"}, {"groups = 1"}},
        {{"drill", "calls"}, {"count = 50", "start-wpm = 20", "step = 2"}},
        {{"drill", "signs"}, {"in-a-row = 3", "reaction-limit = 1000"}},
        {{"drill", "pileup"}, {"stations = 4", "duration = 5m"}},
        {{"drill", "contest"},
         {"activity = 3", "lids = 10", "exchange = oblast", "duration = 10m", "my-call = N0CALL"}},
        {{"progress"}, {"lessons = 10"}},
        {{"send"}, {"stop-after = 5", "groups = 5", "keyer = iambic-b", "wpm = 20", "freq = 800"}},
        {{"check"}, {"encoding = auto"}},
        {{"decode"}, {"freq = (found in the sound)"}},
        {{"play"}, {"echo = no"}},
    };
    for (const Shown &shown : cases) {
        std::vector<std::string> args = {"config"};
        args.insert(args.end(), shown.args.begin(), shown.args.end());
        const CliResult run = Cli(args);
        ASSERT_EQ(run.status, 0) << run.err;
        std::istringstream lines(run.out);
        std::string line;
        std::getline(lines, line); // the heading
        while (std::getline(lines, line)) {
            const std::size_t equals = line.find(" = ");
            EXPECT_TRUE(equals != std::string::npos && line[equals + 3] != ' ') << line;
        }
        for (const std::string &row : shown.rows)
            EXPECT_NE(run.out.find("  " + row + " "), std::string::npos) << row << " in:\n"
                                                                         << run.out;
    }
}

} // namespace
} // namespace tonvera::test
