// tonvera-cli drill signs end to end with the stand-in sound library: keys
// typed on a pseudo-terminal without Enter, the terminal's settings given
// back on every way out, timed answers from a script measured as scripted,
// and the drill kept where progress shows it.

#include "CliRun.h"
#include "TestFiles.h"

#include "History.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <regex>

namespace tonvera::test {
namespace {

constexpr const char *kReady = "Type each sign";
// Longer than a sign lasts with the stand-in's instant sound (its latency),
// however late a loaded machine sends it after the line before.
constexpr int kHeardMs = 700;

std::vector<std::pair<std::string, std::string>> DrillEnvironment(const TempDir &dir,
                                                                  bool instant = true)
{
    std::vector<std::pair<std::string, std::string>> environment = {
        {"XDG_DATA_HOME", (dir / "data").string()}, {"LD_LIBRARY_PATH", FAKE_PULSE_DIR}};
    if (instant)
        environment.emplace_back("FAKE_PULSE_INSTANT", "1");
    return environment;
}

std::vector<Lesson> Kept(const TempDir &dir)
{
    const std::filesystem::path history = dir / "data/tonvera/history.sqlite3";
    if (!std::filesystem::exists(history))
        return {};
    return History(history, HistoryAccess::Read).Recent(10);
}

TEST(CliDrill, KeysOnATerminalAndTheTerminalGivenBackOnEveryWayOut)
{
    struct Case {
        const char *fault;
        std::vector<Typed> typed;
        int status;
        int answers; // kept; 0: nothing kept
        int errors = 0;
    };
    const Typed firstRight{kReady, "К"};
    const Case cases[] = {
        {"a key needed Enter, a small letter or a wrong key was not judged, or Esc did not end "
         "the drill",
         {firstRight, {"right,", "Х"}, {"wrong: it was К", "к"}, {"right,", "\x1b"}},
         0,
         3,
         1},
        {"Ctrl-D did not end the drill", {firstRight, {"right,", "\x04"}}, 0, 1},
        {"Ctrl-C kept the drill or left the terminal raw",
         {firstRight, {"right,", "\x03"}},
         128 + SIGINT,
         0},
        {"a kill left the terminal raw",
         {firstRight, {"right,", "", "", SIGTERM}},
         128 + SIGTERM,
         0},
        {"a hang-up left the terminal raw",
         {firstRight, {"right,", "", "", SIGHUP}},
         128 + SIGHUP,
         0},
        {"a drill continued after Ctrl-Z, once the shell had the terminal back, read no key "
         "without Enter",
         {firstRight, {"right,", "К", "", SIGCONT, true}, {"right,", "\x1b"}},
         0,
         2},
        {"a crash left the terminal raw",
         {firstRight, {"right,", "", "", SIGSEGV}},
         128 + SIGSEGV,
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        TempDir dir;
        // Each key once the sign has been heard: one typed before is no
        // answer.
        std::vector<Typed> typed = c.typed;
        for (Typed &key : typed)
            key.waitMs = kHeardMs;
        const CliResult result =
            RunCli(dir.path(), {.args = {"drill", "signs", "--chars", "К", "--seed", "1"},
                                .terminal = true,
                                .typed = typed,
                                .environment = DrillEnvironment(dir)});
        EXPECT_EQ(result.status, c.status) << result.out;
        EXPECT_EQ(result.cuesShown, c.typed.size()) << result.out;
        EXPECT_TRUE(result.settingsKept);
        EXPECT_EQ(result.unread, "");
        const std::vector<Lesson> kept = Kept(dir);
        if (c.answers == 0) {
            EXPECT_TRUE(kept.empty());
            continue;
        }
        ASSERT_EQ(kept.size(), 1u) << result.out;
        EXPECT_EQ(kept[0].source, "drill-signs");
        EXPECT_EQ(kept[0].signs, c.answers);
        EXPECT_EQ(kept[0].errors, c.errors);
    }
}

TEST(CliDrill, KeysTypedAheadAreNoAnswersAndEndKeysActAtOnce)
{
    // The stand-in plays in real time: a sign lasts about half a second.
    constexpr int kSignHeardMs = 1500;
    const std::string fifty = [] {
        std::string keys;
        for (int i = 0; i < 50; ++i)
            keys += "К";
        return keys;
    }();
    struct Case {
        const char *fault;
        std::vector<Typed> typed;
        int status;
        int answers; // kept; 0: nothing kept
    };
    const Case cases[] = {
        {"keys typed ahead were answers, or Esc after them waited for them",
         {{kReady, fifty + "\x1b"}},
         1,
         0},
        {"Ctrl-C after keys typed ahead waited for them or kept the drill",
         {{kReady, fifty + "\x03"}},
         128 + SIGINT,
         0},
        {"a key before the sign's end was an answer",
         {{kReady, "К"}, {"no answer)", "К", "", 0, false, kSignHeardMs}, {"right,", "\x1b"}},
         0,
         1},
        {"a byte that is no UTF-8 was shown or made part of an answer",
         {{kReady, "\xffК\xc3", "", 0, false, kSignHeardMs}, {"right,", "\x1b"}},
         0,
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        TempDir dir;
        const CliResult result =
            RunCli(dir.path(), {.args = {"drill", "signs", "--chars", "К", "--seed", "1"},
                                .terminal = true,
                                .typed = c.typed,
                                .environment = DrillEnvironment(dir, false)});
        EXPECT_EQ(result.status, c.status) << result.out;
        EXPECT_EQ(result.cuesShown, c.typed.size()) << result.out;
        EXPECT_TRUE(result.settingsKept);
        EXPECT_EQ(result.unread, "");
        EXPECT_EQ(result.out.find_first_of("\xff\xc3"), std::string::npos) << result.out;
        const std::vector<Lesson> kept = Kept(dir);
        if (c.answers == 0) {
            EXPECT_TRUE(kept.empty()) << result.out;
            continue;
        }
        ASSERT_EQ(kept.size(), 1u) << result.out;
        EXPECT_EQ(kept[0].signs, c.answers);
        EXPECT_EQ(kept[0].errors, 0);
    }
}

TEST(CliDrill, ATerminalLeftRawIsGivenOrdinarySettings)
{
    const struct {
        const char *fault;
        std::vector<Typed> typed;
        int status;
    } cases[] = {
        {"the drill gave back the raw settings it found",
         {{kReady, "К", "", 0, false, kHeardMs}, {"right,", "\x1b"}},
         0},
        {"a kill gave back the raw settings it found", {{kReady, "", "", SIGTERM}}, 128 + SIGTERM},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        TempDir dir;
        const CliResult result =
            RunCli(dir.path(), {.args = {"drill", "signs", "--chars", "К", "--seed", "1"},
                                .terminal = true,
                                .rawTerminal = true,
                                .typed = c.typed,
                                .environment = DrillEnvironment(dir)});
        EXPECT_EQ(result.status, c.status) << result.out;
        EXPECT_TRUE(result.cookedAfter) << result.out;
        if (c.status == 0) {
            EXPECT_NE(result.out.find("The terminal was raw at the start"), std::string::npos)
                << result.out;
        }
    }
}

TEST(CliDrill, RefusedWithoutATerminalUnlessScriptedAndWithoutSound)
{
    TempDir dir;
    const CliResult refused =
        RunCli(dir.path(), {.args = {"drill", "signs"}, .environment = DrillEnvironment(dir)});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "tonvera-cli drill signs: standard input is no terminal: a drill reads "
                           "the keys pressed (or timed answers with --script FILE)\n");
    EXPECT_TRUE(Kept(dir).empty());

    // No sound server: the sound output's message, before any answer.
    WriteFile(dir / "answers.txt", "100 К\n");
    const CliResult silent =
        RunCli(dir.path(), {.args = {"drill", "signs", "--chars", "К", "--script", "answers.txt"},
                            .environment = {{"XDG_DATA_HOME", (dir / "data").string()},
                                            {"PULSE_SERVER", "unix:/nonexistent"}}});
    EXPECT_EQ(silent.status, 1);
    EXPECT_EQ(silent.err.rfind("tonvera-cli drill signs: no audio output: ", 0), 0u) << silent.err;
    EXPECT_EQ(std::count(silent.err.begin(), silent.err.end(), '\n'), 1) << silent.err;
    EXPECT_TRUE(Kept(dir).empty());

    WriteFile(dir / "bad.txt", "100 К\nsoon К\n");
    const CliResult malformed =
        RunCli(dir.path(), {.args = {"drill", "signs", "--script", "bad.txt"},
                            .environment = DrillEnvironment(dir)});
    EXPECT_EQ(malformed.status, 2);
    EXPECT_EQ(malformed.err, "tonvera-cli drill signs: --script 'bad.txt': line 2 is not \"DELAY "
                             "ANSWER\" with a delay of 0 to 600000 ms\n");
}

// The milliseconds of each answer's line, "К  right, 250 ms", in the unit
// progress shows them in.
std::vector<double> ShownReactions(const std::string &out)
{
    std::vector<double> seconds;
    const std::regex line(R"(right, ([0-9]+) ms)");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator();
         ++it)
        seconds.push_back(std::stod((*it)[1]));
    return seconds;
}

TEST(CliDrill, ScriptedReactionTimesAreMeasuredFromTheSignsEndAsHeard)
{
    // The stand-in plays in real time and reports its latency as a server
    // does: the delays count from the end of each sign as heard.
    TempDir dir;
    WriteFile(dir / "answers.txt", "250 К\n400 К\n600 К\n");
    const CliResult result =
        RunCli(dir.path(), {.args = {"drill", "signs", "--chars", "К", "--script", "answers.txt"},
                            .environment = DrillEnvironment(dir, false)});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<double> shown = ShownReactions(result.out);
    ASSERT_EQ(shown.size(), 3u) << result.out;
    const double scripted[] = {250, 400, 600};
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_NEAR(shown[i], scripted[i], 20) << result.out;
    // The summary's median too: "К     3        0      400 ms".
    const std::smatch median = [&] {
        std::smatch match;
        std::regex_search(result.out, match, std::regex(R"(\n\S+ +3 +0 +([0-9]+) ms\n)"));
        return match;
    }();
    ASSERT_FALSE(median.empty()) << result.out;
    EXPECT_NEAR(std::stod(median[1]), 400, 20) << result.out;

    const CliResult progress =
        RunCli(dir.path(), {.args = {"progress", "--json"}, .environment = DrillEnvironment(dir)});
    const std::smatch found = [&] {
        std::smatch match;
        std::regex_search(progress.out, match, std::regex(R"("reaction_ms":([0-9.]+))"));
        return match;
    }();
    ASSERT_FALSE(found.empty()) << progress.out;
    EXPECT_NEAR(std::stod(found[1]), 400, 20) << progress.out;
    EXPECT_NE(progress.out.find(R"("source":"drill-signs")"), std::string::npos) << progress.out;
}

TEST(CliDrill, ANewSignOnceTheSetIsMasteredAndTheDurationEndsIt)
{
    struct Case {
        const char *fault;
        std::vector<std::string> args;
        std::string script;
        std::vector<std::string> shown;
        int answers;
    };
    const Case cases[] = {
        {"the next sign of the order did not join once the set was mastered",
         {"--in-a-row", "1"},
         "100 К\n100 М\n",
         {"К  right", "New sign: М, sent next.", "М  right"},
         2},
        {"a slow answer mastered the sign",
         {"--in-a-row", "1", "--reaction-limit", "200"},
         "300 К\n100 К\n",
         {"К  right", "К  right", "New sign: М"},
         2},
        {"the drill went on past --duration", {"--duration", "1s"}, "100 К\n5000 К\n", {}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        TempDir dir;
        WriteFile(dir / "answers.txt", c.script);
        std::vector<std::string> args = {"drill", "signs",    "--chars",
                                         "К",     "--script", "answers.txt"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult result =
            RunCli(dir.path(), {.args = args, .environment = DrillEnvironment(dir)});
        ASSERT_EQ(result.status, 0) << result.err;
        std::size_t from = 0;
        for (const std::string &line : c.shown) {
            const std::size_t at = result.out.find(line, from);
            EXPECT_NE(at, std::string::npos) << line << " in:\n" << result.out;
            from = at == std::string::npos ? from : at + line.size();
        }
        const std::vector<Lesson> kept = Kept(dir);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].signs, c.answers);
    }
}

TEST(CliDrill, SignsGoOnFromTheMasteryEarlierDrillsLeft)
{
    TempDir dir;
    WriteFile(dir / "answers.txt", "100 К\n100 М\n100 У\n");
    const std::vector<std::string> args = {"drill",  "signs", "--in-a-row", "1",
                                           "--seed", "1",     "--script",   "answers.txt"};
    const CliResult first =
        RunCli(dir.path(), {.args = args, .environment = DrillEnvironment(dir)});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.err.find("Signs: К М. "), std::string::npos) << first.err;
    EXPECT_NE(first.out.find("New sign: Р, sent next."), std::string::npos) << first.out;
    // К, М and У mastered, Р added: the next drill starts where this one
    // ended, not at the course's К М again.
    const CliResult next = RunCli(dir.path(), {.args = args, .environment = DrillEnvironment(dir)});
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_NE(next.err.find("Signs: К М У Р. "), std::string::npos) << next.err;
}

TEST(CliDrill, CallsScoredAsPublishedAtASpeedThatFollowsTheAnswers)
{
    // One call, so that the script knows it: 6 letters.
    TempDir dir;
    WriteFile(dir / "calls.txt", "DL1ABC\ndl1abc\nDL1ABC\nDL1ABC\n");
    WriteFile(dir / "answers.txt", "100 DL1ABC\n100 dl1abd\n100 ?\n100 DL1ABC\n100 K\n");
    const CliResult result =
        RunCli(dir.path(), {.args = {"drill", "calls", "--calls-file", "calls.txt", "--script",
                                     "answers.txt", "--start-wpm", "20", "--step", "2"},
                            .environment = DrillEnvironment(dir)});
    ASSERT_EQ(result.status, 0) << result.err;
    // 20 x 6; 22 x (6 - 2 x 1); half of 20 x 6 after a replay; 22 x (6 - 2 x 5)
    // is below 0.
    const char *lines[] = {"1/4 at 20 WPM: DL1ABC  right, 120 points",
                           "2/4 at 22 WPM: 'dl1abd'  wrong: it was DL1ABC, 88 points",
                           "3/4 at 20 WPM: (again) DL1ABC  right, 60 points",
                           "4/4 at 22 WPM: 'K'  wrong: it was DL1ABC, 0 points",
                           // The last call was sent at 22 WPM.
                           "Calls: 4, right: 2. Points: 268. Speed: from 20 WPM, fastest 22 WPM, "
                           "last 22 WPM."};
    for (const char *line : lines)
        EXPECT_NE(result.out.find(line), std::string::npos) << line << " in:\n" << result.out;
    const CliResult progress =
        RunCli(dir.path(), {.args = {"progress", "--json"}, .environment = DrillEnvironment(dir)});
    EXPECT_NE(progress.out.find(R"("call_scores":{"best":[{"id":1,)"), std::string::npos)
        << progress.out;
    EXPECT_NE(progress.out.find(R"("score":268,"wpm":20.0,"wpm_to":22.0})"), std::string::npos)
        << progress.out;
}

TEST(CliDrill, CallsTypedWithEnterBackspaceAndF6OnATerminal)
{
    struct Case {
        const char *fault;
        std::vector<Typed> typed;
        int status;
        int points; // kept; -1: nothing kept
    };
    const Case cases[] = {
        {"Backspace did not take back a letter, or Enter did not end the call",
         {{"1/2 at 20 WPM: ", "DL1ABX\x7f"}, {"\b \b", "C\r"}, {"right, 120 points", "\x1b"}},
         0,
         120},
        {"F6 did not replay the call at half the points",
         {{"1/2 at 20 WPM: ", "\x1b[17~"}, {"(again) ", "DL1ABC\r"}, {"right, 60", "\x04"}},
         0,
         60},
        {"a byte that is no UTF-8 was shown, or taken with the letters after it",
         {{"1/2 at 20 WPM: ", "DL1\xff"
                              "ABC\r"},
          {"DL1ABC\r\nDL1ABC  right, 120 points", "\x1b"}},
         0,
         120},
        {"Ctrl-C while a call was typed kept the drill or left the terminal raw",
         {{"1/2 at 20 WPM: ", "DL1"}, {"DL1", "\x03"}},
         128 + SIGINT,
         -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        TempDir dir;
        WriteFile(dir / "calls.txt", "DL1ABC\nDL1ABC\n");
        const CliResult result =
            RunCli(dir.path(), {.args = {"drill", "calls", "--calls-file", "calls.txt"},
                                .terminal = true,
                                .typed = c.typed,
                                .environment = DrillEnvironment(dir)});
        EXPECT_EQ(result.status, c.status) << result.out;
        EXPECT_EQ(result.cuesShown, c.typed.size()) << result.out;
        EXPECT_TRUE(result.settingsKept);
        EXPECT_EQ(result.unread, "");
        const std::vector<Lesson> kept = Kept(dir);
        if (c.points < 0) {
            EXPECT_TRUE(kept.empty());
            continue;
        }
        ASSERT_EQ(kept.size(), 1u) << result.out;
        EXPECT_EQ(kept[0].score, c.points);
    }
}

TEST(CliDrill, WordsOfTheLearnersSignsComparedByCode)
{
    struct Case {
        const char *fault;
        std::string words;
        std::vector<std::string> args;
        std::string script;
        int status;
        std::string shown;
    };
    const Case cases[] = {
        {"a word with a sign outside the set was sent",
         "TEST\nPARIS\n",
         {"--chars", "PARIS"},
         "100 PARIS\n100 TEST\n",
         0,
         "1/1 at 20 WPM: PARIS  right, 100 points"},
        {"--all-words left a word out",
         "TEST\n",
         {"--chars", "PARIS", "--all-words"},
         "100 test\n",
         0,
         "1/1 at 20 WPM: TEST  right, 80 points"},
        {"a Cyrillic word typed with the Latin letters of its code was wrong",
         "КОТ\n",
         {"--all-words"},
         "100 kot\n",
         0,
         "1/1 at 20 WPM: КОТ  right, 60 points"},
        {"a list without a word of the signs was not refused",
         "PARIS\n",
         {"--chars", "K"},
         "100 K\n",
         1,
         "tonvera-cli drill words: no word of two signs or more in the list is made of the signs K "
         "alone (--all-words takes them all)\n"},
        {"a one-sign word was sent",
         "A\nPARIS\nI\n",
         {"--chars", "PARIS"},
         "100 PARIS\n",
         0,
         "1/1 at 20 WPM: PARIS  right, 100 points"},
        {"fewer words than asked for were sent without a word",
         "A\nPARIS\nTEST\nSIR\n",
         {"--chars", "PARIS", "--count", "4"},
         "100 PARIS\n100 SIR\n",
         0,
         "Only 2 words of the list have two signs or more of the signs taken: the drill sends 2, "
         "not 4.\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        TempDir dir;
        WriteFile(dir / "words.txt", c.words);
        WriteFile(dir / "answers.txt", c.script);
        std::vector<std::string> args = {"drill",     "words",    "--words",
                                         "words.txt", "--script", "answers.txt"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult result =
            RunCli(dir.path(), {.args = args, .environment = DrillEnvironment(dir)});
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_NE((result.out + result.err).find(c.shown), std::string::npos)
            << result.out << result.err;
        EXPECT_EQ(Kept(dir).size(), c.status == 0 ? 1u : 0u);
    }
}

TEST(CliDrill, PileupWorkedCallsPartsAndWrongCallsInNoise)
{
    struct Case {
        const char *fault;
        std::string script;
        std::vector<std::string> args;
        int status;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"a part asked for, a right or a wrong call was not answered as it should be",
         "100 AA?\n100 aa1a\n100 XX1X\n100 BB2B\n",
         {},
         0,
         {"call: AA?  1 station calls again\ncall: AA1A  worked", "(no answer)", "BB2B  worked",
          "Worked: 2, wrong calls: 1 (33.3%). Rate: "}},
        {"a part that no call holds, or all asked to call again, left the prompt on its line",
         "100 ZZ?\n100 ?\n100 BB2B\n",
         {},
         0,
         {"call: ZZ?  no call holds it: all call again\ncall: (all call again)\ncall: BB2B  "
          "worked"}},
        {"the band's conditions over the mix failed the drill",
         "100 BB2B\n",
         {"--snr", "6", "--qsb", "50", "--qrn", "--qrm", "1"},
         0,
         {"BB2B  worked", "Worked: 1, wrong calls: 0 (0.0%)."}},
        {"the drill went on past --duration, or kept a drill without an answer",
         "5000 AA1A\n",
         {"--duration", "1s"},
         1,
         {"tonvera-cli drill pileup: nothing was answered: the drill was not kept"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        TempDir dir;
        WriteFile(dir / "calls.txt", "AA1A\nBB2B\nCC3C\n");
        WriteFile(dir / "answers.txt", c.script);
        std::vector<std::string> args = {"drill",        "pileup",    "--stations", "2",
                                         "--calls-file", "calls.txt", "--script",   "answers.txt"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult result =
            RunCli(dir.path(), {.args = args, .environment = DrillEnvironment(dir)});
        EXPECT_EQ(result.status, c.status) << result.out << result.err;
        std::size_t from = 0;
        const std::string said = result.out + result.err;
        for (const std::string &line : c.shown) {
            const std::size_t at = said.find(line, from);
            EXPECT_NE(at, std::string::npos) << line << " in:\n" << said;
            from = at == std::string::npos ? from : at + line.size();
        }
        const std::vector<Lesson> kept = Kept(dir);
        ASSERT_EQ(kept.size(), c.status == 0 ? 1u : 0u);
        if (c.status == 0) {
            EXPECT_EQ(kept[0].source, "drill-pileup");
        }
    }
}

TEST(CliDrill, ContestRightWrongCallWrongExchangeDupeAndPartCall)
{
    // One caller to each CQ, from the file in turn: UA3AAA comes back as a
    // dupe. A first run tells what each station sent; the second, the same
    // run with those exchanges copied, is checked, and progress shows it.
    const auto run = [](const std::string &first, const std::string &second,
                        const std::string &fourth) {
        TempDir dir;
        WriteFile(dir / "calls.txt", "UA3AAA\nDL1BBB\nRA9CCC\nRA3DDD\n");
        WriteFile(dir / "answers.txt", "100 CQ\n100 UA3?\n100 UA3AAA\n100 " + first +
                                           "\n100 DL1BBB\n100 DL1BXB 599 " + second +
                                           "\n100 RA9CCC\n100 ZZ\n100 RA3DDD\n100 5NN " + fourth +
                                           "\n100 UA3AAA\n100 " + first + "\n");
        const CliResult result =
            RunCli(dir.path(), {.args = {"drill", "contest", "--activity", "1", "--calls-file",
                                         "calls.txt", "--script", "answers.txt", "--seed", "7"},
                                .environment = DrillEnvironment(dir)});
        EXPECT_EQ(result.status, 0) << result.out << result.err;
        const std::vector<Lesson> kept = Kept(dir);
        EXPECT_EQ(kept.size(), 1u);
        EXPECT_TRUE(kept.empty() || kept[0].source == "drill-contest");
        const CliResult progress =
            RunCli(dir.path(), {.args = {"progress"}, .environment = DrillEnvironment(dir)});
        const std::size_t best = progress.out.find("contest runs, best scores: ");
        return std::pair(result.out,
                         best == std::string::npos
                             ? std::string()
                             : progress.out.substr(best, progress.out.find('\n', best) - best));
    };
    std::smatch sent;
    const std::string firstRun = run("AA", "1", "AA").first;
    ASSERT_TRUE(std::regex_search(
        firstRun, sent,
        std::regex(
            R"(\n  1  UA3AAA 599 ([A-Z]{2})  .*\n  2  DL1BBB 599 ([0-9]+)  .*\n.*\n  4  RA3DDD 599 ([A-Z]{2})  )")))
        << firstRun;
    const std::string ua3aaa = sent[1].str(), dl1bbb = sent[2].str(), ra3ddd = sent[3].str();
    const auto [said, progress] = run(ua3aaa, dl1bbb, ra3ddd);
    const int multipliers = ua3aaa == ra3ddd ? 1 : 2; // the oblasts
    const std::string score = std::to_string(7 * multipliers);
    std::size_t from = 0;
    for (const std::string &line : std::vector<std::string>{
             "call: (CQ called)\n", "call: UA3?  1 station calls again\n",
             "call: UA3AAA  answers\n", "exchange: 1  UA3AAA 599 " + ua3aaa + "  logged; rate ",
             "2  DL1BXB 599 " + dl1bbb + "  logged", "3  RA9CCC 599 ZZ  logged",
             "call: UA3AAA  answers: a dupe, logged before\n",
             "The log checked (sent, logged, mark, points):\n",
             "  1  UA3AAA 599 " + ua3aaa + "  UA3AAA 599 " + ua3aaa +
                 "  right  +10  new multiplier\n",
             "  2  DL1BBB 599 " + dl1bbb + "  DL1BXB 599 " + dl1bbb + "  wrong call  -3\n",
             "  3  RA9CCC 599 ", "  RA9CCC 599 ZZ  wrong exchange  -10\n",
             "  4  RA3DDD 599 " + ra3ddd + "  RA3DDD 599 " + ra3ddd + "  right  +10",
             "  5  UA3AAA 599 " + ua3aaa + "  UA3AAA 599 " + ua3aaa + "  dupe  0\n",
             "Contacts: 5, right: 2, wrong: 2, dupes: 1, not logged: 0. Score: 7 points x " +
                 std::to_string(multipliers) + " multipliers = " + score + ". Rate: "}) {
        const std::size_t at = said.find(line, from);
        EXPECT_NE(at, std::string::npos) << line << " in:\n" << said;
        from = at == std::string::npos ? from : at + line.size();
    }
    EXPECT_EQ(progress, "contest runs, best scores: " + score);
}

TEST(CliDrill, ContestLogWrittenAsCabrilloAndAnUnwritableOneSaidBeforeTheRun)
{
    TempDir dir;
    WriteFile(dir / "calls.txt", "DL1BBB\n");
    WriteFile(dir / "answers.txt", "100 CQ\n100 DL1BBB\n100 5NN 12\n");
    WriteFile(dir / "run.log", "an older log");
    std::vector<std::string> args = {"drill",        "contest",   "--activity", "1",
                                     "--calls-file", "calls.txt", "--script",   "answers.txt",
                                     "--my-call",    "r3xyz",     "--log"};
    args.push_back("no/such/folder/run.log");
    const CliResult refused =
        RunCli(dir.path(), {.args = args, .environment = DrillEnvironment(dir)});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("no/such/folder"), std::string::npos) << refused.err;
    EXPECT_TRUE(Kept(dir).empty());

    args.back() = "run.log";
    const CliResult result =
        RunCli(dir.path(), {.args = args, .environment = DrillEnvironment(dir)});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string log = ReadFile(dir / "run.log");
    EXPECT_TRUE(log.starts_with("START-OF-LOG: 3.0\nCONTEST: RDXC\nCALLSIGN: R3XYZ\n")) << log;
    EXPECT_TRUE(std::regex_search(
        log,
        std::regex(
            R"(\nQSO: 14000 CW \d{4}-\d\d-\d\d \d{4} R3XYZ +599 001 +DL1BBB +599 12\nEND-OF-LOG:\n$)")))
        << log;
    EXPECT_EQ(Kept(dir).size(), 1u);
}

TEST(CliDrill, ContestOfCqZonesScoredFromTheOperatorsCall)
{
    // From California (zone 3) a German station is another continent: 3
    // points, and its country and zone 14 two multipliers.
    TempDir dir;
    WriteFile(dir / "calls.txt", "DL1BBB\n");
    WriteFile(dir / "answers.txt", "100 CQ\n100 DL1BBB\n100 5NN 14\n");
    std::vector<std::string> args = {"drill",    "contest",     "--activity",   "1",
                                     "--lids",   "0",           "--calls-file", "calls.txt",
                                     "--script", "answers.txt", "--my-call",    "k6abc",
                                     "--log",    "run.log",     "--exchange"};
    args.push_back("zones");
    const CliResult refused =
        RunCli(dir.path(), {.args = args, .environment = DrillEnvironment(dir)});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("oblast, serial, zone"), std::string::npos) << refused.err;

    args.back() = "zone";
    const CliResult result =
        RunCli(dir.path(), {.args = args, .environment = DrillEnvironment(dir)});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("  1  DL1BBB 599 14  DL1BBB 599 14  right  +3  new multiplier\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("Score: 3 points x 2 multipliers = 6."), std::string::npos)
        << result.out;
    const std::string log = ReadFile(dir / "run.log");
    EXPECT_NE(log.find("CONTEST: CQ-WW-CW\nCALLSIGN: K6ABC\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" K6ABC         599 3      DL1BBB        599 14\n"), std::string::npos)
        << log;
}

TEST(CliDrill, SignsSoundSampleForSampleAsRenderKeysThem)
{
    TempDir dir;
    WriteFile(dir / "answers.txt", "10 M\n10 M\n");
    std::vector<std::pair<std::string, std::string>> environment = DrillEnvironment(dir);
    environment.emplace_back("FAKE_PULSE_SAMPLES", "played.raw");
    const CliResult drill =
        RunCli(dir.path(), {.args = {"drill", "signs", "--chars", "M", "--script", "answers.txt"},
                            .environment = environment});
    ASSERT_EQ(drill.status, 0) << drill.err;
    // train's sound, as render keys it.
    const CliResult render =
        RunCli(dir.path(), {.args = {"render", "--wpm", "20", "--spacing", "standard", "--ramp",
                                     "5", "--freq", "700", "-o", "m.wav"},
                            .input = "M"});
    ASSERT_EQ(render.status, 0) << render.err;
    const std::string played = ReadFile(dir / "played.raw");
    const std::string wav = ReadFile(dir / "m.wav");
    const std::size_t header = 44;
    ASSERT_GT(wav.size(), header);
    const std::string rendered = wav.substr(header);
    // Three signs: the two answered and the one sent as the script ended,
    // each without the gap that follows it in the file.
    ASSERT_EQ(played.size() % 3, 0u);
    const std::size_t length = played.size() / 3;
    ASSERT_LE(length, rendered.size());
    const std::string once = rendered.substr(0, length);
    for (std::size_t sign = 0; sign < 3; ++sign)
        EXPECT_TRUE(played.compare(sign * length, length, once) == 0)
            << "sign " << sign << " is not render's";
    EXPECT_EQ(rendered.find_first_not_of('\0', length), std::string::npos)
        << "the drill left out a tone";
}

} // namespace
} // namespace tonvera::test
