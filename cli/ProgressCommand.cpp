// tonvera-cli progress: where the learner stands, from the history that
// check --record and train keep: recent lessons with a bar of each score,
// the signs by accuracy (weakest first), the Koch level and the advice;
// as JSON for scripts, or drawn as SVG or PNG.

#include "Commands.h"
#include "CopyReport.h"
#include "JsonString.h"
#include "KochAdvice.h"
#include "LearnerHistory.h"
#include "LocalNumbers.h"
#include "LocaleText.h"
#include "Options.h"
#include "OutputFile.h"
#include "ProgressStanding.h"
#include "TextEncoding.h"
#include "Translation.h"

#include "CopyCheck.h"
#include "Errors.h"
#include "History.h"
#include "ProgressChart.h"
#include "SignTotals.h"
#include "WriteAll.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <unistd.h>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "progress";

constexpr const char *kHelp = N_(R"(Usage: tonvera-cli progress [options]

Shows where the learner stands, from the history that train, drill and check
--record keep: the recent lessons (date, Koch level, speed, score and a bar
of it), the signs of those lessons by accuracy, weakest first (with the
median reaction time of the drills that sent them), the Koch level the next
course lesson takes and the advice (move on after a course lesson of at
least 50 signs sent at the course's speed, 20 WPM unless train --course-wpm
set another, scored at least 90 %, else stay). Only train's own lessons make the
course: a review (train with --koch, --chars or --kind) or a lesson of check
--record is shown, its level in brackets, but never moves the course. Nothing
is written to the history.

Options:
  --lessons N      how many recent lessons, 1 to 1000 (default 10)
  --json           print the same as one JSON object (UTF-8) with the fields
                   history, level, advice, lessons (newest first, each with
                   course: whether it is a course lesson) and signs (weakest
                   first, each with reaction_ms: the median of its drills'
                   median reaction times, or null)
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

using Standing = ProgressStanding;

std::string AdviceFor(const Standing &standing, Reader reader)
{
    return AdviceText(Advice(standing.course, OrderOf(standing.course)), reader);
}

// Each sign of a code, in Windows-1251, as "К/K".
std::string SignsShown(const SignTotal &total)
{
    std::string shown;
    for (const char sign : total.signs)
        shown.append(shown.empty() ? "" : "/").append(1, sign);
    return shown;
}

// What the table shows for a value a lesson does not have.
std::string None()
{
    // TRANSLATORS: in progress's table, for a level or a speed a lesson
    // does not have (Russian: an em dash).
    return _("-");
}

// A lesson's level; in brackets when it is outside the course.
std::string LevelShown(const Lesson &lesson)
{
    if (!lesson.koch)
        return None();
    const std::string level = std::to_string(*lesson.koch);
    return IsCourseLesson(PastLessonOf(lesson)) ? level : "(" + level + ")";
}

// text and blanks after it up to width characters, counted as the terminal
// shows them (a Russian "70,0 %" has a no-break space of two bytes in UTF-8).
std::string Padded(std::string text, std::size_t width)
{
    std::mbstate_t state{};
    std::size_t shown = 0;
    for (std::size_t at = 0; at < text.size(); ++shown) {
        const std::size_t length = std::mbrlen(text.data() + at, text.size() - at, &state);
        at += length == 0 || length > text.size() - at ? 1 : length;
    }
    text.append(width > shown ? width - shown : 0, ' ');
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

// The history writes times as "2026-12-15T12:30:00Z"; any other text (a
// hand-edited row) is shown as it is.
bool IsTime(const std::string &when)
{
    return when.size() >= 16 && when[4] == '-' && when[7] == '-' && when[10] == 'T' &&
           when[13] == ':';
}

// "2026-12-15T12:30:00Z" as "2026-12-15 12:30".
std::string ShortTime(const std::string &when)
{
    return IsTime(when) ? when.substr(0, 10) + " " + when.substr(11, 5) : when;
}

// "2026-12-15T12:30:00Z" as "12-15", under the chart's point.
std::string ChartDay(const std::string &when)
{
    return IsTime(when) ? when.substr(5, 5) : when;
}

std::string Truncated(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", std::trunc(value));
    return text;
}

// One speed as 20.0, a rising one as 18-30, none as -.
std::string Speed(const Lesson &lesson)
{
    if (lesson.wpm && lesson.wpmTo)
        return LocalRange(Truncated(*lesson.wpm), Truncated(*lesson.wpmTo));
    return lesson.wpm ? LocalDecimal(*lesson.wpm) : None();
}

// "1520, 1210, 980".
std::string Scores(const std::vector<Lesson> &lessons)
{
    std::string scores;
    for (const Lesson &lesson : lessons)
        scores.append(scores.empty() ? "" : ", ").append(std::to_string(lesson.score.value_or(0)));
    return scores;
}

// The learner's own sending, oldest first, or nothing without any.
std::string SendingTable(const Standing &standing)
{
    if (standing.sending.empty())
        return {};
    // TRANSLATORS: the sending lessons' heads, as wide as the receiving
    // lessons' (18 and 7 characters).
    std::string text = std::string("\n") + _("sending           WPM    score") + "\n";
    for (auto lesson = standing.sending.rbegin(); lesson != standing.sending.rend(); ++lesson)
        text += Padded(ShortTime(lesson->when), 18) +
                Padded(lesson->wpm ? LocalDecimal(*lesson->wpm) : None(), 7) +
                LocalPercent(lesson->accuracy) + "\n";
    return text;
}

std::string Table(const Standing &standing)
{
    const std::string next =
        Substituted(_("next: {1}"), {AdviceFor(standing, Reader::Person)}) + "\n";
    if (standing.lessons.empty())
        return Substituted(_("no lessons yet in {1}"), {standing.path}) + "\n" +
               SendingTable(standing) + next;
    // TRANSLATORS: the columns' heads, each as wide as here (18, 7, 6 and 8
    // characters): the lessons' rows line up under them.
    // xgettext:no-c-format
    const char *heads = _("date              level  WPM   score   (90% at the |)");
    std::string text = std::string(heads) + "\n";
    // Oldest first, so the bars read as a chart from top to bottom.
    for (auto lesson = standing.lessons.rbegin(); lesson != standing.lessons.rend(); ++lesson) {
        text += Padded(ShortTime(lesson->when), 18) + Padded(LevelShown(*lesson), 7) +
                Padded(Speed(*lesson), 6) + Padded(LocalPercent(lesson->accuracy), 8) +
                Bar(lesson->accuracy) +
                (lesson->conditions.empty() ? "" : "  " + lesson->conditions) + "\n";
    }
    const bool drilled =
        std::any_of(standing.reactionsMs.begin(), standing.reactionsMs.end(),
                    [](const std::optional<double> &ms) { return ms.has_value(); });
    text.append("\n")
        .append(drilled ? _("signs, weakest first (sent, wrong, accuracy, median reaction in the "
                            "drills):")
                        : _("signs, weakest first (sent, wrong, accuracy):"))
        .append("\n");
    for (std::size_t i = 0; i < standing.signs.size(); ++i) {
        const SignTotal &sign = standing.signs[i];
        const std::string shown = Windows1251ToTerminal(SignsShown(sign));
        text += "  " + shown + "  " + Padded(std::to_string(sign.sent), 5) +
                Padded(std::to_string(sign.wrong), 5);
        if (const std::optional<double> ms = standing.reactionsMs[i])
            // TRANSLATORS: a sign's median reaction time in milliseconds.
            text += Padded(LocalPercent(sign.accuracy), 9) + LocalMilliseconds(*ms);
        else
            text += LocalPercent(sign.accuracy);
        text += "\n";
    }
    if (!standing.bestCalls.empty())
        text.append("\n")
            .append(
                Substituted(_("callsign drills, best scores: {1}"), {Scores(standing.bestCalls)}))
            .append("\n")
            .append(
                Substituted(_("callsign drills, last scores: {1}"), {Scores(standing.lastCalls)}))
            .append("\n");
    text += SendingTable(standing);
    const std::optional<int> course = LevelNow(standing.course);
    const std::string level = course ? std::to_string(*course) : None();
    return text.append("\n").append(Substituted(_("level: {1}"), {level})).append("\n") + next;
}

// JSON has no infinity, which a hand-edited row can hold.
std::string JsonNumber(std::optional<double> value)
{
    return value && std::isfinite(*value) ? OneDecimal(*value) : "null";
}

// [{"id":7,"when":"...","score":1520,"wpm":20.0,"wpm_to":34.0}, ...]
std::string JsonScores(const std::vector<Lesson> &lessons)
{
    std::string json = "[";
    for (const Lesson &lesson : lessons)
        json += std::string(json.size() > 1 ? "," : "") + "{\"id\":" + std::to_string(lesson.id) +
                ",\"when\":" + JsonString(lesson.when) +
                ",\"score\":" + std::to_string(lesson.score.value_or(0)) +
                ",\"wpm\":" + JsonNumber(lesson.wpm) + ",\"wpm_to\":" + JsonNumber(lesson.wpmTo) +
                "}";
    return json + "]";
}

std::string Json(const Standing &standing)
{
    std::string json =
        "{\"history\":" + JsonString(standing.path) + ",\"level\":" +
        (LevelNow(standing.course) ? std::to_string(*LevelNow(standing.course)) : "null") +
        ",\"advice\":" + JsonString(AdviceFor(standing, Reader::Script)) + ",\"lessons\":[";
    for (std::size_t i = 0; i < standing.lessons.size(); ++i) {
        const Lesson &lesson = standing.lessons[i];
        json +=
            std::string(i ? "," : "") + "{\"id\":" + std::to_string(lesson.id) +
            ",\"when\":" + JsonString(lesson.when) + ",\"source\":" + JsonString(lesson.source) +
            ",\"course\":" + (IsCourseLesson(PastLessonOf(lesson)) ? "true" : "false") +
            ",\"koch\":" + (lesson.koch ? std::to_string(*lesson.koch) : "null") +
            ",\"sign_set\":" + JsonString(lesson.signSet) + ",\"wpm\":" + JsonNumber(lesson.wpm) +
            ",\"wpm_to\":" + JsonNumber(lesson.wpmTo) +
            ",\"farnsworth\":" + JsonNumber(lesson.farnsworth) +
            ",\"spacing\":" + (lesson.spacing.empty() ? "null" : JsonString(lesson.spacing)) +
            ",\"signs\":" + std::to_string(lesson.signs) +
            ",\"errors\":" + std::to_string(lesson.errors) +
            ",\"accuracy\":" + JsonNumber(lesson.accuracy) +
            ",\"sent\":" + JsonString(lesson.sent) + ",\"copied\":" + JsonString(lesson.copied) +
            ",\"score\":" + (lesson.score ? std::to_string(*lesson.score) : "null") +
            ",\"conditions\":" +
            (lesson.conditions.empty() ? "null" : JsonString(lesson.conditions)) + "}";
    }
    json += "],\"signs\":[";
    for (std::size_t i = 0; i < standing.signs.size(); ++i) {
        const SignTotal &sign = standing.signs[i];
        json += std::string(i ? "," : "") +
                "{\"sign\":" + JsonString(Windows1251ToUtf8(SignsShown(sign))) +
                ",\"sent\":" + std::to_string(sign.sent) +
                ",\"wrong\":" + std::to_string(sign.wrong) +
                ",\"accuracy\":" + OneDecimal(sign.accuracy) +
                ",\"reaction_ms\":" + JsonNumber(standing.reactionsMs[i]) + "}";
    }
    json += "],\"sending\":[";
    for (std::size_t i = 0; i < standing.sending.size(); ++i) {
        const Lesson &lesson = standing.sending[i];
        json += std::string(i ? "," : "") + "{\"id\":" + std::to_string(lesson.id) +
                ",\"when\":" + JsonString(lesson.when) + ",\"wpm\":" + JsonNumber(lesson.wpm) +
                ",\"signs\":" + std::to_string(lesson.signs) +
                ",\"errors\":" + std::to_string(lesson.errors) +
                ",\"accuracy\":" + JsonNumber(lesson.accuracy) +
                ",\"sent\":" + JsonString(lesson.sent) +
                ",\"copied\":" + JsonString(lesson.copied) + "}";
    }
    return json + "],\"call_scores\":{\"best\":" + JsonScores(standing.bestCalls) +
           ",\"last\":" + JsonScores(standing.lastCalls) + "}}\n";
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
        lessons.push_back({ChartDay(lesson->when), lesson->accuracy});
    std::vector<ChartSign> signs;
    for (const SignTotal &sign : standing.signs)
        signs.push_back({Windows1251ToUtf8(SignsShown(sign)), 1 - sign.accuracy / 100});
    const std::string bytes = DrawProgressChart(lessons, signs, format);
    OutputFile output(name);
    if (!WriteAll(output.Descriptor(), bytes.data(), bytes.size()))
        throw FileError(N_("Cannot write file"), output.Shown(), std::strerror(errno));
    output.Commit();
}

} // namespace

std::span<const KnownOption> ProgressOptions()
{
    static constexpr KnownOption kOptions[] = {
        {"lessons"}, {"json", 0, false}, {"plot"}, {"help", 'h', false}, {"version", 0, false},
    };
    return kOptions;
}

int RunProgress(std::span<char *const> argv)
{
    return RunReporting(kCommand, [&] {
        const ParsedArgs args(ProgressOptions(), argv);
        if (const auto status = AnswerHelpOrVersion(args, kCommand, _(kHelp)))
            return *status;
        if (!args.Positional().empty())
            throw UsageError(Substituted(_("unexpected argument {1} (progress reads no file)"),
                                         {Quoted(args.Positional().front())}));
        const int count = int(WholeNumber(args, "lessons", 10, 1, 1000));
        const std::optional<std::string> plot = args.Value("plot");
        const ChartFormat format = plot ? PlotFormat(*plot) : ChartFormat::Svg;
        InstallInterruptCleanup(); // Ctrl-C: no half-written picture
        const Standing standing =
            ReadProgress(DefaultHistoryPath(), count, OnStandardError(kCommand));
        if (plot)
            Plot(standing, *plot, format);
        return PrintOut(kCommand, args.Has("json") ? Json(standing) : Table(standing))
                   ? kExitOk
                   : kExitFailure;
    });
}

} // namespace tonvera::cli
