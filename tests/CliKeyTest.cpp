// tonvera-cli send --key: a paddle on a serial port's modem lines (through a
// stand-in answering TIOCMGET call by call, so the keying is the same on
// the sample clock however busy the machine) and a MIDI key adapter's
// notes through a FIFO, read sign by sign as keyed.

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <regex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tonvera::test {
namespace {

class CliKeyTest : public testing::Test {
protected:
    CliResult Cli(std::vector<std::string> args,
                  std::vector<std::pair<std::string, std::string>> environment = {})
    {
        environment.emplace_back("XDG_DATA_HOME", (dir_ / "data").string());
        return RunCli(dir_.path(), {.args = args, .environment = environment});
    }
    // The copy: the line after "Send: ...".
    static std::string Copy(const CliResult &run)
    {
        const std::size_t start = run.out.find('\n') + 1;
        return run.out.substr(start, run.out.find('\n', start) - start);
    }

    TempDir dir_;
};

// Each read of the lines is a block of the sample clock, 4 ms at 20 WPM's
// 60 ms unit. The dah paddle (DSR) closes at once, the dit paddle (CTS)
// 24 ms on, in the dah; both open at 404 ms, in the third element.
constexpr const char *kSqueeze = "1:-,6:dsr,95:cts+dsr";

TEST_F(CliKeyTest, SerialPaddlesKeyEachKeyersSqueeze)
{
    struct Case {
        const char *keyer;
        const char *copy;
    };
    const Case cases[] = {
        {"iambic-b", "C"},  // dah dit dah, and the dit closed in it: -.-.
        {"iambic-a", "K"},  // dah dit dah: -.-
        {"ultimatic", "D"}, // dah, the dit remembered, then the dit closed last: -..
        {"single", "M"},    // the dah closed first holds: --
        {"straight", "T"},  // one tone of 404 ms
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keyer);
        const CliResult run =
            Cli({"send", "--latin", "--stop-after", "1", "--key", "serial:/dev/null", "--keyer",
                 c.keyer, "C"},
                {{"LD_PRELOAD", FAKE_MODEM_LINES_SHIM}, {"FAKE_MODEM_LINES", kSqueeze}});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Copy(run), c.copy) << run.out;
    }
}

TEST_F(CliKeyTest, TheKeyerComesFromTheSettingsFile)
{
    const auto settings = dir_ / "config/tonvera/tonvera-cli.conf";
    std::filesystem::create_directories(settings.parent_path());
    WriteFile(settings, "keyer = ultimatic\n[send]\nkeyer = iambic-a\nkey = serial:/dev/null\n");
    const CliResult run =
        Cli({"send", "--latin", "--stop-after", "1", "C"},
            {{"LD_PRELOAD", FAKE_MODEM_LINES_SHIM}, {"FAKE_MODEM_LINES", kSqueeze}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Copy(run), "K") << run.out;
}

// Three A's, each a squeeze let go within its dit: the dit, then the dah
// remembered. A unit of 60 ms at 20 WPM; the weight moves each tone's end
// into its gap by (2w - 1) units, the ratio is the dash in units.
TEST_F(CliKeyTest, TheKeyersWeightAndRatioShapeTheElements)
{
    const std::string squeezes = "1:-,10:cts+dsr,200:-,10:cts+dsr,200:-,10:cts+dsr,200:-";
    struct Case {
        std::vector<std::string> options;
        std::string settings;
        const char *timing;
    };
    const Case cases[] = {
        {{}, "", "dash-to-dot ratio 3.00 (standard 3), weight 50%"},
        {{"--ratio", "4"}, "", "dash-to-dot ratio 4.00 (standard 3), weight 50%"},
        // Dot 1.2 units, dah 3.2: ratio 3 still, the element gap 0.8.
        {{"--weight", "60"}, "", "ratio 3.00 (standard 3), weight 60%"},
        {{},
         "[send]\nratio = 2,5\nweight = 30\n",
         "dash-to-dot ratio 2.50 (standard 3), weight 30%"},
        // The command line wins over the file.
        {{"--ratio", "3.5"}, "ratio = 2,5\n", "dash-to-dot ratio 3.50"},
    };
    const auto settings = dir_ / "config/tonvera/tonvera-cli.conf";
    std::filesystem::create_directories(settings.parent_path());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.settings + (c.options.empty() ? "" : c.options[1]));
        WriteFile(settings, c.settings);
        std::vector<std::string> args{"send", "--latin", "--stop-after",
                                      "1",    "--key",   "serial:/dev/null"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"A", "A", "A"});
        const CliResult run =
            Cli(args, {{"LD_PRELOAD", FAKE_MODEM_LINES_SHIM}, {"FAKE_MODEM_LINES", squeezes}});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Copy(run), "A A A") << run.out;
        EXPECT_NE(run.out.find(c.timing), std::string::npos) << run.out;
    }
    WriteFile(settings, "[send]\nweight = 30\n");
    EXPECT_NE(Cli({"send", "--weight", "60", "--key", "serial:/dev/null", "A"},
                  {{"LD_PRELOAD", FAKE_MODEM_LINES_SHIM}, {"FAKE_MODEM_LINES", squeezes}})
                  .out.find("weight 60%"),
              std::string::npos);

    // Refused in one line before anything is keyed, from the file with its
    // place, and by config set as send would refuse them.
    WriteFile(settings, "[send]\nratio = 5\n");
    const CliResult fromFile = Cli({"send", "--key", "midi:/nonexistent", "A"});
    EXPECT_EQ(fromFile.status, 2);
    EXPECT_EQ(fromFile.out, "");
    EXPECT_NE(fromFile.err.find("--ratio '5': not a dash's length in dots from 2 to 4.5, such as 3 "
                                "or 3.5 (" +
                                settings.string() + ", line 2)"),
              std::string::npos)
        << fromFile.err;
    WriteFile(settings, "");
    for (const std::vector<std::string> &given : {std::vector<std::string>{"weight", "80"},
                                                  {"weight", "x"},
                                                  {"ratio", "1.5"},
                                                  {"ratio", "3.5x"},
                                                  {"keyer", "iambic"},
                                                  {"dit-keys", "Control"},
                                                  {"dah-keys", ","}}) {
        const CliResult set = Cli({"config", "set", given[0], given[1]});
        EXPECT_EQ(set.status, 2) << given[0] << " " << given[1];
        EXPECT_NE(set.err.find("--" + given[0] + " '" + given[1] + "'"), std::string::npos)
            << set.err;
    }
    EXPECT_EQ(ReadFile(settings), "");
    ASSERT_EQ(Cli({"config", "set", "dit-keys", "Control_L a"}).status, 0);
    ASSERT_EQ(Cli({"config", "set", "ratio", "3.5"}).status, 0);
    const CliResult shown = Cli({"config", "send"});
    EXPECT_NE(shown.out.find("  keyer = iambic-b          default\n"), std::string::npos)
        << shown.out;
    EXPECT_NE(shown.out.find("  freq = 800                default\n"), std::string::npos);
    EXPECT_NE(shown.out.find("  weight = 50               default\n"), std::string::npos);
    EXPECT_NE(shown.out.find("  ratio = 3.5               " + settings.string()),
              std::string::npos);
}

// A key in the settings file gives way to a recording named on the command
// line, as every setting the command line's options rule out does.
TEST_F(CliKeyTest, ARecordingOnTheCommandLineWinsOverTheFilesKey)
{
    WriteFile(dir_ / "text.txt", "PARIS");
    ASSERT_EQ(Cli({"render", "--spacing", "standard", "-o", "sent.wav", "text.txt"}).status, 0);
    const auto settings = dir_ / "config/tonvera/tonvera-cli.conf";
    std::filesystem::create_directories(settings.parent_path());
    WriteFile(settings, "[send]\nkey = serial:/dev/ttyUSB0\necho = yes\n");
    const CliResult run = Cli({"send", "--latin", "--from", "sent.wav", "PARIS"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Copy(run), "PARIS") << run.out;
    EXPECT_NE(run.out.find("accuracy 100.0%"), std::string::npos) << run.out;
    const CliResult shown = Cli({"config", "send", "--from", "sent.wav"});
    EXPECT_NE(shown.out.find("(key = serial:/dev/ttyUSB0 of " + settings.string() +
                             ", line 2 gives way to --from)"),
              std::string::npos)
        << shown.out;
    // Both on the command line are still refused.
    EXPECT_EQ(Cli({"send", "--from", "sent.wav", "--key", "midi", "PARIS"}).status, 2);
}

TEST_F(CliKeyTest, ASerialIambicPARISIsReadAndJudged)
{
    // In blocks of 4 ms: a dot keys 15 in a period of 30, a dah 45 in 60;
    // each sign starts 3 units (45 blocks) after the last tone ends.
    const std::string script = "1:-,"
                               // P .--.: a dit tapped at 0; the dah held from 30 to
                               // 139 (dahs at 30 and 90); the dit tapped at 100, in
                               // the second dah, is remembered: a dit at 150-165.
                               "6:cts,24:-,70:dsr,10:cts+dsr,30:dsr,70:-,"
                               // A .-: both closed together at 210: the dit, then the
                               // dah remembered, 240-285.
                               "10:cts+dsr,110:-,"
                               // R .-.: a dit at 330, the dah tapped in it (360), the
                               // dit tapped in the dah (420-435).
                               "6:cts,6:dsr,28:-,6:cts,104:-,"
                               // I ..: the dit held from 480 to 519: dits at 480, 510.
                               "40:cts,50:-,"
                               // S ...: the dit held from 570 to 649: 570, 600, 630.
                               "80:cts";
    const CliResult run =
        Cli({"send", "--latin", "--stop-after", "1", "--key", "serial:/dev/null", "PARIS"},
            {{"LD_PRELOAD", FAKE_MODEM_LINES_SHIM}, {"FAKE_MODEM_LINES", script}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Copy(run), "PARIS") << run.out;
    EXPECT_NE(run.out.find("accuracy 100.0%"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Speed 20 WPM, dash-to-dot ratio 3.00"), std::string::npos) << run.out;
}

TEST_F(CliKeyTest, MidiNotesThroughAFifoAreReadSignBySign)
{
    const std::string fifo = (dir_ / "key.midi").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Each burst is one sign: a tap and, in iambic keying, the other
    // paddle tapped in its element, remembered. C# is the dit, D the dah,
    // in any octave; running status and note on at velocity 0 as note off.
    std::thread adapter([&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        const std::vector<std::vector<std::uint8_t>> signs{
            {0x90, 61, 100, 61, 0, 62, 90, 62, 0},              // A .-
            {0x91, 74, 100, 0x81, 74, 0, 0x91, 49, 100, 49, 0}, // N -.
            {0x90, 0xf8, 61, 100, 0x80, 61, 0},                 // E . (a clock byte between)
            {0x90, 62, 100, 0x80, 62, 64},                      // T -
        };
        for (const auto &sign : signs) {
            // Between words: far more than 7 dots at 20 WPM.
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            ASSERT_EQ(::write(fd, sign.data(), sign.size()), ssize_t(sign.size()));
        }
        ::close(fd);
    });
    const CliResult run = Cli({"send", "--latin", "--key", "midi:" + fifo, "A N E T"});
    adapter.join();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Copy(run), "A N E T") << run.out;
    EXPECT_NE(run.out.find("accuracy 100.0%"), std::string::npos) << run.out;
}

TEST_F(CliKeyTest, TheEchoTrainerRepeatsAWrongReplyAndMovesOnAfterARightOne)
{
    const std::string fifo = (dir_ / "key.midi").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // E heard, E keyed; T heard, E keyed (wrong); T heard again, T keyed.
    // Each reply ends 14 dots after its last tone; the next is written
    // long after that.
    // A command that ended early fails the writes rather than the test.
    std::signal(SIGPIPE, SIG_IGN);
    std::thread adapter([&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        const std::vector<std::vector<std::uint8_t>> replies{
            {0x90, 61, 100, 61, 0}, {0x90, 61, 100, 61, 0}, {0x90, 62, 100, 62, 0}};
        for (const auto &reply : replies) {
            ASSERT_EQ(::write(fd, reply.data(), reply.size()), ssize_t(reply.size()));
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        }
        ::close(fd);
    });
    // The items heard through the stand-in sound library, in real time.
    const CliResult run = Cli({"send", "--latin", "--echo", "--key", "midi:" + fifo, "E T"},
                              {{"LD_LIBRARY_PATH", FAKE_PULSE_DIR}});
    adapter.join();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::regex_match(
        run.out.substr(0, run.out.find("\n\n")),
        std::regex("E - right\nE - wrong, it was T\nT - right\n"
                   "Echo: 2 of 3 right, up to 22 WPM, keying began [0-9.]+ s after the item "
                   "\\(median\\)")))
        << run.out;
    EXPECT_NE(run.out.find("groups 3, signs sent 3, errors 1"), std::string::npos) << run.out;
}

TEST_F(CliKeyTest, RefusesInOneLine)
{
    const CliResult notSerial = Cli({"send", "--key", "serial:/dev/null", "PARIS"});
    EXPECT_EQ(notSerial.status, 1);
    EXPECT_EQ(notSerial.err.substr(notSerial.err.rfind("tonvera-cli send: ")),
              "tonvera-cli send: /dev/null is not a serial port: Inappropriate ioctl for device\n");
    const CliResult missing = Cli({"send", "--key", "midi:/nonexistent/key", "PARIS"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Cannot open the key /nonexistent/key: No such file or directory"),
              std::string::npos)
        << missing.err;
    // A port of the dialout group, opened by a user not in it.
    const CliResult refused =
        Cli({"send", "--key", "serial:/dev/ttyUSB0", "PARIS"},
            {{"LD_PRELOAD", FAKE_MODEM_LINES_SHIM}, {"FAKE_MODEM_REFUSED", "/dev/ttyUSB0"}});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.substr(refused.err.rfind("tonvera-cli send: ")),
              "tonvera-cli send: Cannot open the key /dev/ttyUSB0: Permission denied; to use a "
              "serial port, join the dialout group (sudo adduser $USER dialout) and log in "
              "again\n");
    EXPECT_EQ(Cli({"send", "--key", "usb", "PARIS"}).status, 2);
    EXPECT_EQ(Cli({"send", "--key", "midi", "--keyer", "iambic", "PARIS"}).status, 2);
    EXPECT_EQ(Cli({"send", "--key", "midi", "--wpm", "61", "PARIS"}).status, 2);
    EXPECT_EQ(Cli({"send", "--key", "midi", "--from", "a.wav", "PARIS"}).status, 2);
    EXPECT_EQ(Cli({"send", "--echo", "PARIS"}).status, 2);
    // Keyed nothing at all.
    WriteFile(dir_ / "empty.midi", "");
    const CliResult nothing = Cli({"send", "--key", "midi:./empty.midi", "PARIS"});
    EXPECT_EQ(nothing.status, 1);
    EXPECT_NE(nothing.err.find("midi:./empty.midi: nothing was keyed"), std::string::npos)
        << nothing.err;
    // Nor through a FIFO whose adapter comes and goes without a note: its
    // end is the keying's end, as a file's is (it waited for ever).
    const std::string fifo = (dir_ / "silent.midi").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread adapter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::close(::open(fifo.c_str(), O_WRONLY));
    });
    const CliResult silent = Cli({"send", "--key", "midi:" + fifo, "PARIS"});
    adapter.join();
    EXPECT_EQ(silent.status, 1);
    EXPECT_NE(silent.err.find("silent.midi: nothing was keyed"), std::string::npos) << silent.err;
}

} // namespace
} // namespace tonvera::test
