// tonvera-cli progress: where the learner stands, from the history that
// check --record and train keep: recent lessons with a bar of each score,
// the signs by accuracy (weakest first), the Koch level and the advice;
// as JSON for scripts, or drawn as SVG or PNG.

#include "Commands.h"
#include "CopyReport.h"
#include "JsonString.h"
#include "KochAdvice.h"
#include "LocaleText.h"
#include "Options.h"
#include "OutputFile.h"
#include "TextEncoding.h"
#include "Translation.h"

#include "CopyCheck.h"
#include "Errors.h"
#include "History.h"
#include "ProgressChart.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <unistd.h>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "progress";

constexpr const char *kHelp = N_(R"(Usage: tonvera-cli progress [options]

Shows where the learner stands, from the history that train and check
--record keep: the recent lessons (date, Koch level, speed, score and a bar
of it), the signs of those lessons by accuracy, weakest first, the current
Koch level and the advice (move on after a lesson of at least 90 %, else
stay). Nothing is written to the history.

Options:
  --lessons N      how many recent lessons, 1 to 1000 (default 10)
  --json           print the same as one JSON object (UTF-8) with the fields
                   history, level, advice, lessons (newest first) and signs
                   (weakest first)
  --plot FILE      also draw the score over time and each sign's error rate
                   into FILE, as SVG or PNG by its extension (.svg, .png)
  -h, --help       show this help
  --version        show the version

The history is $XDG_DATA_HOME/tonvera/history.sqlite3
(~/.local/share/tonvera/history.sqlite3 by default).

Example: tonvera-cli progress --plot progress.svg

Exit status: 0 shown, 1 the history could not be read or FILE written,
2 a malformed option.
)");

constexpr KnownOption kOptions[] = {
    {"lessons"}, {"json", 0, false}, {"plot"}, {"help", 'h', false}, {"version", 0, false},
};

struct SignAccuracy {
    SignCount count;
    double accuracy; // percent
};

struct Standing {
    std::string path;
    std::vector<Lesson> lessons; // newest first
    std::vector<SignAccuracy> signs;
    std::optional<int> level; // of the last Koch lesson
    double levelAccuracy = 0; // its score
    bool latin = false;       // its letters
};

bool IsLatin(const std::string &signSet)
{
    return std::any_of(signSet.begin(), signSet.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// A Latin and a Cyrillic letter of one code are one sign, shown as "К/K".
std::vector<SignCount> SameCodesTogether(const std::vector<SignCount> &signs)
{
    std::map<std::uint8_t, SignCount> byCode;
    for (const SignCount &sign : signs) {
        const std::string byte = ToWindows1251(sign.sign, TextEncoding::Utf8);
        SignCount &total = byCode[byte.size() == 1 ? SignCode(byte[0]) : 0];
        total.sign += (total.sign.empty() ? "" : "/") + sign.sign;
        total.sent += sign.sent;
        total.wrong += sign.wrong;
    }
    std::vector<SignCount> merged;
    for (const auto &[code, total] : byCode)
        merged.push_back(total);
    return merged;
}

Standing Read(int count)
{
    Standing standing;
    const std::filesystem::path path = DefaultHistoryPath();
    standing.path = path.string();
    // A learner without lessons has no file; one that cannot even be looked
    // at is opened, for the history to say why it cannot be.
    std::error_code unknown;
    if (std::filesystem::exists(path, unknown) || unknown) {
        const History history(path);
        standing.lessons = history.Recent(count);
        for (const SignCount &sign : SameCodesTogether(history.SignTotals(count)))
            standing.signs.push_back(
                {sign, sign.sent ? 100.0 * (sign.sent - sign.wrong) / sign.sent : 100.0});
    }
    std::stable_sort(
        standing.signs.begin(), standing.signs.end(),
        [](const SignAccuracy &a, const SignAccuracy &b) { return a.accuracy < b.accuracy; });
    const auto koch = std::find_if(standing.lessons.begin(), standing.lessons.end(),
                                   [](const Lesson &lesson) { return lesson.koch.has_value(); });
    if (koch != standing.lessons.end()) {
        standing.level = koch->koch;
        standing.levelAccuracy = koch->accuracy;
        standing.latin = IsLatin(koch->signSet);
    }
    return standing;
}

std::string Advice(const Standing &standing, Reader reader)
{
    return KochAdvice(standing.level, standing.levelAccuracy, standing.latin, reader);
}

std::string Padded(std::string text, std::size_t width)
{
    text.resize(std::max(width, text.size()), ' ');
    return text;
}

// Twenty marks of 5 % each, with the 90 % a level needs marked by |.
std::string Bar(double accuracy)
{
    const auto filled = int(std::clamp(accuracy, 0.0, 100.0) / 5 + 0.5);
    std::string bar;
    for (int mark = 0; mark < 20; ++mark) {
        if (mark == 18)
            bar += '|';
        bar += mark < filled ? '#' : '.';
    }
    return bar;
}

// "2026-12-15T12:30:00Z" as "2026-12-15 12:30".
std::string ShortTime(const std::string &when)
{
    return when.size() >= 16 ? when.substr(0, 10) + " " + when.substr(11, 5) : when;
}

// One speed as 20.0, a rising one as 18-30, none as -.
std::string Speed(const Lesson &lesson)
{
    if (lesson.wpm && lesson.wpmTo)
        return std::to_string(int(*lesson.wpm)) + "-" + std::to_string(int(*lesson.wpmTo));
    return lesson.wpm ? OneDecimal(*lesson.wpm) : "-";
}

std::string Table(const Standing &standing)
{
    const std::string next = Substituted(_("next: {1}"), {Advice(standing, Reader::Person)}) + "\n";
    if (standing.lessons.empty())
        return Substituted(_("no lessons yet in {1}"), {standing.path}) + "\n" + next;
    // TRANSLATORS: the columns' heads, each as wide as here (18, 7, 6 and 8
    // characters): the lessons' rows line up under them.
    // xgettext:no-c-format
    const char *heads = _("date              level  WPM   score   (90% at the |)");
    std::string text = std::string(heads) + "\n";
    // Oldest first, so the bars read as a chart from top to bottom.
    for (auto lesson = standing.lessons.rbegin(); lesson != standing.lessons.rend(); ++lesson) {
        text += Padded(ShortTime(lesson->when), 18) +
                Padded(lesson->koch ? std::to_string(*lesson->koch) : "-", 7) +
                Padded(Speed(*lesson), 6) + Padded(OneDecimal(lesson->accuracy) + "%", 8) +
                Bar(lesson->accuracy) + "\n";
    }
    text.append("\n").append(_("signs, weakest first (sent, wrong, accuracy):")).append("\n");
    for (const SignAccuracy &sign : standing.signs) {
        // The sign is UTF-8; the terminal may have another encoding.
        const std::string shown =
            Windows1251ToTerminal(ToWindows1251(sign.count.sign, TextEncoding::Utf8));
        text += "  " + shown + "  " + Padded(std::to_string(sign.count.sent), 5) +
                Padded(std::to_string(sign.count.wrong), 5) + OneDecimal(sign.accuracy) + "%\n";
    }
    const std::string level = standing.level ? std::to_string(*standing.level) : "-";
    return text.append("\n").append(Substituted(_("level: {1}"), {level})).append("\n") + next;
}

std::string JsonNumber(std::optional<double> value)
{
    return value ? OneDecimal(*value) : "null";
}

std::string Json(const Standing &standing)
{
    std::string json = "{\"history\":" + JsonString(standing.path) +
                       ",\"level\":" + (standing.level ? std::to_string(*standing.level) : "null") +
                       ",\"advice\":" + JsonString(Advice(standing, Reader::Script)) +
                       ",\"lessons\":[";
    for (std::size_t i = 0; i < standing.lessons.size(); ++i) {
        const Lesson &lesson = standing.lessons[i];
        json += std::string(i ? "," : "") + "{\"id\":" + std::to_string(lesson.id) +
                ",\"when\":" + JsonString(lesson.when) +
                ",\"source\":" + JsonString(lesson.source) +
                ",\"koch\":" + (lesson.koch ? std::to_string(*lesson.koch) : "null") +
                ",\"sign_set\":" + JsonString(lesson.signSet) +
                ",\"wpm\":" + JsonNumber(lesson.wpm) + ",\"wpm_to\":" + JsonNumber(lesson.wpmTo) +
                ",\"farnsworth\":" + JsonNumber(lesson.farnsworth) +
                ",\"spacing\":" + (lesson.spacing.empty() ? "null" : JsonString(lesson.spacing)) +
                ",\"signs\":" + std::to_string(lesson.signs) +
                ",\"errors\":" + std::to_string(lesson.errors) +
                ",\"accuracy\":" + OneDecimal(lesson.accuracy) +
                ",\"sent\":" + JsonString(lesson.sent) +
                ",\"copied\":" + JsonString(lesson.copied) + "}";
    }
    json += "],\"signs\":[";
    for (std::size_t i = 0; i < standing.signs.size(); ++i) {
        const SignAccuracy &sign = standing.signs[i];
        json += std::string(i ? "," : "") + "{\"sign\":" + JsonString(sign.count.sign) +
                ",\"sent\":" + std::to_string(sign.count.sent) +
                ",\"wrong\":" + std::to_string(sign.count.wrong) +
                ",\"accuracy\":" + OneDecimal(sign.accuracy) + "}";
    }
    return json + "]}\n";
}

ChartFormat PlotFormat(const std::string &name)
{
    const std::string lower = Lowercase(name);
    if (lower.ends_with(".svg"))
        return ChartFormat::Svg;
    if (lower.ends_with(".png"))
        return ChartFormat::Png;
    throw UsageError(
        Substituted(_("--plot {1}: the name must end in .svg or .png"), {Quoted(name)}));
}

// Through a temporary file beside it, so a failure leaves an older picture.
void Plot(const Standing &standing, const std::string &name, ChartFormat format)
{
    std::vector<ChartLesson> lessons;
    for (auto lesson = standing.lessons.rbegin(); lesson != standing.lessons.rend(); ++lesson)
        lessons.push_back({ShortTime(lesson->when).substr(5), lesson->accuracy});
    std::vector<ChartSign> signs;
    for (const SignAccuracy &sign : standing.signs)
        signs.push_back({sign.count.sign, 1 - sign.accuracy / 100});
    const std::string bytes = DrawProgressChart(lessons, signs, format);
    OutputFile output(name);
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t count =
            ::write(output.Descriptor(), bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw FileError(N_("Cannot write file"), output.Shown(), std::strerror(errno));
        written += std::size_t(count);
    }
    output.Commit();
}

} // namespace

int RunProgress(std::span<char *const> argv)
{
    return RunReporting(kCommand, [&] {
        const ParsedArgs args(kOptions, argv);
        if (const auto status = AnswerHelpOrVersion(args, kCommand, _(kHelp)))
            return *status;
        if (!args.Positional().empty())
            throw UsageError(Substituted(_("unexpected argument {1} (progress reads no file)"),
                                         {Quoted(args.Positional().front())}));
        const int count = int(WholeNumber(args, "lessons", 10, 1, 1000));
        const std::optional<std::string> plot = args.Value("plot");
        const ChartFormat format = plot ? PlotFormat(*plot) : ChartFormat::Svg;
        InstallInterruptCleanup(); // Ctrl-C: no half-written picture
        const Standing standing = Read(count);
        if (plot)
            Plot(standing, *plot, format);
        return PrintOut(kCommand, args.Has("json") ? Json(standing) : Table(standing))
                   ? kExitOk
                   : kExitFailure;
    });
}

} // namespace tonvera::cli
