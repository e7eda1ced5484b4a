// The Koch course through the commands: which lessons move it, where train
// goes on, what progress advises and what groups --adaptive draws, on a
// private history that a row fills as a learner's lessons would have.

#include "CliRun.h"
#include "TestFiles.h"

#include "History.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tonvera::test {
namespace {

constexpr const char *kLatin = "KMURESNAPTLWIJZFOYVG5Q92H38B47C1D60X";
constexpr const char *kLatinWithSigns = "KMURESNAPTLWI.JZ=FOY,VG5/Q92H38B?47C1D60X";
constexpr const char *kCyrillicWithSigns = "КМУРЕСНАПТЛВИ.ЙЗ=ФОЫ,ЖГ5/Щ92Х38Б?47Ц1Д60Ь";

// A lesson as the history keeps it; signSet is UTF-8.
Lesson Kept(const char *source, std::optional<int> koch, std::string signSet, int signs,
            double accuracy)
{
    Lesson lesson;
    lesson.when = "2026-01-01T00:00:00Z";
    lesson.source = source;
    lesson.koch = koch;
    lesson.signSet = signSet;
    lesson.sent = signSet;
    lesson.copied = signSet;
    lesson.signs = signs;
    lesson.accuracy = accuracy;
    return lesson;
}

// The first level signs of a Latin order (ASCII), kept by train's course.
Lesson Course(int level, int signs, double accuracy, const char *order = kLatin)
{
    return Kept("train", level, std::string(order, std::size_t(level)), signs, accuracy);
}

struct Step {
    std::vector<std::string> args;
    std::string input;
    int status = 0;
    std::vector<std::string> says; // each somewhere in what it shows
    std::string onlySigns;         // when set, its output has no other sign
    std::vector<Typed> typed;      // when set, run on a terminal
};

struct Case {
    const char *fault;
    std::vector<Lesson> kept; // oldest first
    std::vector<Step> steps;  // in turn
};

// A lesson short enough for a test (played at once: its timing is not
// what is checked here).
std::vector<std::string> Train(std::vector<std::string> options)
{
    std::vector<std::string> args{"train", "--groups", "1", "--size", "1", "--wpm", "60"};
    args.insert(args.end(), options.begin(), options.end());
    return args;
}

const Step kNoLessonKept{{"progress"}, "", 0, {"no lessons yet"}};

TEST(CliCourse, TheLevelBelongsToTheCourse)
{
    const std::vector<Lesson> atEleven{Course(11, 50, 96)};
    std::vector<Lesson> tenChecksAfterEleven = atEleven;
    for (int i = 0; i < 10; ++i)
        tenChecksAfterEleven.push_back(Kept("check", std::nullopt, "0123", 20, 100));
    const Case cases[] = {
        {"a review with --koch reset the course",
         atEleven,
         {{Train({"--koch", "4", "--latin"}), "KM\n"},
          {{"progress", "--json"},
           "",
           0,
           {"\"level\":12,\"advice\":\"move on to Koch level 12, adding W (96.0% reached 90%)\""}},
          {Train({"--latin"}), "K\n", 0, {"Lesson: Koch level 12, "}}}},
        {"a lesson of check --record set the level",
         atEleven,
         {{{"check", "--record", "drill.txt", "drill.txt"}},
          {{"progress", "--json"}, "", 0, {"\"level\":12,"}}}},
        {"ten other lessons hid the course from progress, which started it anew in Cyrillic",
         tenChecksAfterEleven,
         {{{"progress"}, "", 0, {"level: 12\nnext: move on to Koch level 12, adding W"}}}},
        {"a lesson at 5 WPM moved the course on",
         {},
         {{{"train", "--latin", "--groups", "10", "--wpm", "5"},
           "K\n",
           0,
           {"next: stay at Koch level 2: only a lesson with its signs at 20 WPM or faster moves "
            "the course on (the last one: 5 WPM)"}},
          {{"progress"}, "", 0, {"level: 2\nnext: stay at Koch level 2: only a lesson with"}}}},
        {"the speed a learner set for the course was not the course's",
         {},
         {{{"train", "--latin", "--groups", "10", "--wpm", "15", "--course-wpm", "15"},
           "K\n",
           0,
           {"next: stay at Koch level 2 until a lesson reaches 90%"}},
          {{"progress"}, "", 0, {"next: stay at Koch level 2 until a lesson reaches 90%"}}}},
        {"a learner from another course could not start at level 20",
         {},
         {{Train({"--latin", "--level", "20"}), "K\n", 0, {"Lesson: Koch level 20, "}},
          {{"progress"}, "", 0, {"level: 20\nnext: stay at Koch level 20"}},
          {Train({"--latin"}), "K\n", 0, {"Lesson: Koch level 20, "}}}},
        {"a learner back from a break could not step back",
         atEleven,
         {{{"config", "set", "level", "4"}},
          {{"progress", "--json"},
           "",
           0,
           {"\"level\":4,\"advice\":\"go on at Koch level 4, the level chosen (K M U R)\""}},
          {Train({"--latin"}), "K\n", 0, {"Lesson: Koch level 4, "}}}},
        {"a level chosen for a review or beyond the order",
         {},
         {{Train({"--koch", "4", "--level", "5"}), "", 2, {"--level sets where the course stands"}},
          {Train({"--latin", "--level", "37"}),
           "",
           2,
           {"--level '37': not a whole number from 2 to 36"}},
          {{"config", "set", "level", "1"},
           "",
           2,
           {"--level '1': not a whole number from 2 to 46"}},
          kNoLessonKept}},
        {"a one-sign lesson moved the course on",
         {Course(4, 1, 100)},
         {{{"progress"},
           "",
           0,
           {"next: stay at Koch level 4: only a lesson of at least 50 signs at 90% moves the "
            "course on (signs sent: 1)"}},
          {Train({"--latin"}), "K\n", 0, {"Lesson: Koch level 4, "}}}},
        {"with punctuation Z came after the full stop, not J",
         {Course(14, 60, 100, kLatinWithSigns)},
         {{{"progress"}, "", 0, {"next: move on to Koch level 15, adding J"}}}},
        {"the Latin course with punctuation ended at 36",
         {Course(36, 60, 100, kLatinWithSigns)},
         {{{"progress"}, "", 0, {"next: move on to Koch level 37, adding 1"}},
          {Train({"--latin", "--signs", "itu"}), "K\n", 0, {"Lesson: Koch level 37, "}}}},
        {"the Cyrillic course with punctuation ended at 41",
         {Kept("train", 41, kCyrillicWithSigns, 60, 100)},
         {{{"progress"}, "", 0, {"next: move on to Koch level 42, adding Ч"}},
          {Train({"--signs", "itu"}), "К\n", 0, {"Lesson: Koch level 42, "}}}},
        {"groups --adaptive drew digits, not the learner's signs",
         atEleven,
         {{{"groups", "--adaptive", "--latin", "--groups", "20", "--seed", "1"},
           "",
           0,
           {},
           "KMURESNAPTLW"}}},
        {"an empty copy from a pipe was kept as a lesson of 0 %",
         {},
         {{Train({}), "", 1, {"tonvera-cli train: the copy is empty: the lesson was not kept\n"}},
          kNoLessonKept}},
        {"an empty copy on a terminal was kept without asking",
         {},
         {{Train({}),
           "",
           1,
           {"tonvera-cli train: the copy is empty: the lesson was not kept"},
           "",
           {{"The sound has ended", "\n"}, {"[y/N]", "\n"}}},
          kNoLessonKept}},
        {"an empty copy the learner wants kept on a terminal",
         {},
         {{Train({}), "", 0, {"next: "}, "", {{"The sound has ended", "\n"}, {"[y/N]", "y\n"}}},
          {{"progress", "--json"}, "", 0, {"\"accuracy\":0.0,"}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        TempDir dir;
        const std::filesystem::path data = dir / "data";
        if (!c.kept.empty()) {
            History history(data / "tonvera/history.sqlite3", HistoryAccess::Write);
            for (const Lesson &lesson : c.kept)
                history.Record(lesson);
        }
        WriteFile(dir / "drill.txt", "КМУКМ УУККМ");
        for (const Step &run : c.steps) {
            SCOPED_TRACE(run.args[0] + " " + (run.args.size() > 1 ? run.args[1] : ""));
            const CliResult result =
                RunCli(dir.path(), {.args = run.args,
                                    .input = run.input,
                                    .terminal = !run.typed.empty(),
                                    .typed = run.typed,
                                    .environment = {{"XDG_DATA_HOME", data.string()},
                                                    {"LD_LIBRARY_PATH", FAKE_PULSE_DIR},
                                                    {"FAKE_PULSE_INSTANT", "1"},
                                                    {"FAKE_PULSE_SAMPLES", "played.raw"}}});
            EXPECT_EQ(result.status, run.status) << result.out << result.err;
            for (const std::string &said : run.says)
                EXPECT_NE((result.out + result.err).find(said), std::string::npos)
                    << said << "\nin: " << result.out << result.err;
            if (!run.onlySigns.empty()) {
                EXPECT_FALSE(result.out.empty());
                EXPECT_EQ(result.out.find_first_not_of(run.onlySigns + " "), std::string::npos)
                    << result.out;
            }
        }
    }
}

// train on real content: the same lesson as groups draws with the same
// options and seed, copied with procedure signs written as operators do.
TEST(CliCourse, TrainOnRealContentIsADrillCheckedByCode)
{
    TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    WriteFile(dir.path() / "words.txt", "ANTENNA\nDIPOLE\nRIG\n");
    const auto run = [&](std::vector<std::string> args, std::string input = {}) {
        return RunCli(dir.path(), {.args = std::move(args),
                                   .input = std::move(input),
                                   .environment = {{"XDG_DATA_HOME", data.string()},
                                                   {"LD_LIBRARY_PATH", FAKE_PULSE_DIR},
                                                   {"FAKE_PULSE_INSTANT", "1"}}});
    };
    struct Drill {
        const char *fault;
        std::vector<std::string> options;
        const char *announced;
    };
    const Drill drills[] = {
        {"train refused --qso", {"--qso", "--latin", "--signs", "itu"}, "Lesson: 1 contact at"},
        {"train refused --calls", {"--calls", "--groups", "4"}, "Lesson: 4 callsigns at"},
        {"train refused --words", {"--words", "words.txt", "--groups", "3"}, "Lesson: 3 words at"},
        {"train refused --duration with content",
         {"--calls", "--duration", "30s", "--wpm", "20", "--farnsworth", "10", "--spacing",
          "standard"},
         "Lesson: 0.5 minutes of callsigns at"},
    };
    for (const Drill &c : drills) {
        SCOPED_TRACE(c.fault);
        std::vector<std::string> groups{"groups", "--seed", "3", "--encoding", "utf-8"};
        groups.insert(groups.end(), c.options.begin(), c.options.end());
        const CliResult sent = run(groups);
        ASSERT_EQ(sent.status, 0) << sent.err;
        // <AR> as +, <BT> as =, <KN> as (, <SK> as the letters written in it.
        std::string copy;
        for (std::size_t i = 0; i < sent.out.size();) {
            const std::pair<const char *, const char *> prosigns[] = {
                {"<AR>", "+"}, {"<BT>", "="}, {"<KN>", "("}, {"<SK>", "SK"}};
            const auto *found =
                std::find_if(std::begin(prosigns), std::end(prosigns),
                             [&](const auto &p) { return sent.out.compare(i, 4, p.first) == 0; });
            if (found != std::end(prosigns)) {
                copy += found->second;
                i += 4;
            } else {
                copy += sent.out[i++];
            }
        }
        std::vector<std::string> train{"train", "--seed", "3"};
        train.insert(train.end(), c.options.begin(), c.options.end());
        const CliResult trained = run(train, copy);
        ASSERT_EQ(trained.status, 0) << trained.err;
        EXPECT_NE(trained.err.find(c.announced), std::string::npos) << trained.err;
        EXPECT_NE(trained.out.find("errors 0, accuracy 100.0%"), std::string::npos) << trained.out;
        EXPECT_NE(trained.out.find("A drill: kept, but it does not move the course level."),
                  std::string::npos)
            << trained.out;
    }
    const CliResult progress = run({"progress", "--json"});
    EXPECT_NE(progress.out.find("\"level\":null,"), std::string::npos)
        << "drills leave the course at its start: " << progress.out;
    EXPECT_NE(progress.out.find("\"source\":\"drill\""), std::string::npos) << progress.out;
}

// The band a lesson was heard in is kept with it, as the options that give
// it again, and progress shows it.
TEST(CliCourse, ALessonKeepsTheBandItWasHeardIn)
{
    TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    const auto run = [&](std::vector<std::string> args, std::string input = {}) {
        return RunCli(dir.path(), {.args = std::move(args),
                                   .input = std::move(input),
                                   .environment = {{"XDG_DATA_HOME", data.string()},
                                                   {"LD_LIBRARY_PATH", FAKE_PULSE_DIR},
                                                   {"FAKE_PULSE_INSTANT", "1"}}});
    };
    const std::string band = "--snr 5 --bandwidth 300 --qsb 60,4 --qrm 2 --qrn --seed 11";
    std::vector<std::string> noisy{"train", "--groups", "1", "--no-intro"};
    for (std::size_t at = 0, end = 0; at < band.size(); at = end + 1) {
        end = std::min(band.find(' ', at), band.size());
        noisy.push_back(band.substr(at, end - at));
    }
    ASSERT_EQ(run(noisy, "КМКМК\n").status, 0);
    ASSERT_EQ(run({"train", "--groups", "1", "--no-intro", "--seed", "4"}, "КМКМК\n").status, 0);

    const CliResult json = run({"progress", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"conditions\":\"" + band + "\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"conditions\":null"), std::string::npos) << "a clean band";
    EXPECT_NE(run({"progress"}).out.find(band), std::string::npos);
}

} // namespace
} // namespace tonvera::test
