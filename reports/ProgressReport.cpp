#include "ProgressReport.h"

#include "JsonWriter.h"
#include "LocalNumbers.h"
#include "LocaleText.h"
#include "Median.h"
#include "TextEncoding.h"
#include "Translation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace tonvera {

namespace {

// Each sign of a code, in Windows-1251, as "К/K".
std::string SignsShown(const SignTotal &total)
{
    std::string shown;
    for (const char sign : total.signs)
        shown.append(shown.empty() ? "" : "/").append(1, sign);
    return shown;
}

// A lesson's level; in brackets when it is outside the course.
std::string LevelShown(const Lesson &lesson, bool inCourse)
{
    if (!lesson.koch)
        return LocalNone();
    const std::string level = std::to_string(*lesson.koch);
    return inCourse ? level : "(" + level + ")";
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
    return lesson.wpm ? LocalSpeedNumber(*lesson.wpm) : LocalNone();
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
std::string SendingTable(const ProgressStanding &standing)
{
    if (standing.sending.empty())
        return {};
    std::string text = std::string("\n") + _("sending with a key, oldest first:") + "\n";
    // TRANSLATORS: the sending lessons' heads, as wide as the receiving
    // lessons' (18 and 7 characters).
    text += std::string(_("date              WPM    score")) + "\n";
    for (auto lesson = standing.sending.rbegin(); lesson != standing.sending.rend(); ++lesson)
        text += Padded(ShortTime(lesson->when), 18) +
                Padded(lesson->wpm ? LocalSpeedNumber(*lesson->wpm) : LocalNone(), 7) +
                LocalPercent(lesson->accuracy) + "\n";
    return text;
}

} // namespace

std::string ProgressTable(const ProgressStanding &standing, std::string_view advice)
{
    const std::string next = Substituted(_("next: {1}"), {std::string(advice)}) + "\n";
    if (standing.lessons.empty())
        return Substituted(_("no lessons yet in {1}"), {standing.path}) + "\n" +
               SendingTable(standing) + next;
    // TRANSLATORS: the columns' heads, each as wide as here (18, 7, 6 and 8
    // characters): the lessons' rows line up under them.
    // xgettext:no-c-format
    const char *heads = _("date              level  WPM   score   (90% at the |)");
    std::string text = std::string(heads) + "\n";
    // Oldest first, so the bars read as a chart from top to bottom.
    for (std::size_t i = standing.lessons.size(); i-- > 0;) {
        const Lesson &lesson = standing.lessons[i];
        text += Padded(ShortTime(lesson.when), 18) +
                Padded(LevelShown(lesson, standing.inCourse[i]), 7) + Padded(Speed(lesson), 6) +
                Padded(LocalPercent(lesson.accuracy), 8) + Bar(lesson.accuracy) +
                (lesson.conditions.empty() ? "" : "  " + lesson.conditions) + "\n";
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
    if (!standing.bestContests.empty())
        text.append("\n")
            .append(
                Substituted(_("contest runs, best scores: {1}"), {Scores(standing.bestContests)}))
            .append("\n")
            .append(
                Substituted(_("contest runs, last scores: {1}"), {Scores(standing.lastContests)}))
            .append("\n");
    text += SendingTable(standing);
    const std::optional<int> course = LevelNow(standing.course);
    const std::string level = course ? std::to_string(*course) : LocalNone();
    return text.append("\n").append(Substituted(_("level: {1}"), {level})).append("\n") + next;
}

namespace {

// One decimal, or null for none (or an infinity, which a hand-edited row
// can hold).
JsonWriter &Number(JsonWriter &json, std::optional<double> value)
{
    return value ? json.Fixed(*value, 1) : json.Null();
}

JsonWriter &OrNull(JsonWriter &json, std::optional<int> value)
{
    return value ? json.Integer(*value) : json.Null();
}

// A text that may be missing, as null.
JsonWriter &TextOrNull(JsonWriter &json, const std::string &utf8)
{
    return utf8.empty() ? json.Null() : json.String(utf8);
}

// [{"id":7,"when":"...","score":1520,"wpm":20.0,"wpm_to":34.0}, ...]
void Scores(JsonWriter &json, const std::vector<Lesson> &lessons)
{
    json.Array();
    for (const Lesson &lesson : lessons) {
        json.Object()
            .Key("id")
            .Integer(lesson.id)
            .Key("when")
            .String(lesson.when)
            .Key("score")
            .Integer(lesson.score.value_or(0))
            .Key("wpm");
        Number(json, lesson.wpm).Key("wpm_to");
        Number(json, lesson.wpmTo).End();
    }
    json.End();
}

// What was sent and copied, and how well.
JsonWriter &Checked(JsonWriter &json, const Lesson &lesson)
{
    json.Key("signs").Integer(lesson.signs).Key("errors").Integer(lesson.errors).Key("accuracy");
    return Number(json, lesson.accuracy)
        .Key("sent")
        .String(lesson.sent)
        .Key("copied")
        .String(lesson.copied);
}

void Lessons(JsonWriter &json, const ProgressStanding &standing)
{
    json.Array();
    for (std::size_t i = 0; i < standing.lessons.size(); ++i) {
        const Lesson &lesson = standing.lessons[i];
        json.Object()
            .Key("id")
            .Integer(lesson.id)
            .Key("when")
            .String(lesson.when)
            .Key("source")
            .String(lesson.source)
            .Key("course")
            .Bool(standing.inCourse[i])
            .Key("koch");
        OrNull(json, lesson.koch).Key("sign_set").String(lesson.signSet).Key("wpm");
        Number(json, lesson.wpm).Key("wpm_to");
        Number(json, lesson.wpmTo).Key("farnsworth");
        Number(json, lesson.farnsworth).Key("spacing");
        TextOrNull(json, lesson.spacing);
        Checked(json, lesson).Key("score");
        OrNull(json, lesson.score).Key("conditions");
        TextOrNull(json, lesson.conditions).End();
    }
    json.End();
}

void Signs(JsonWriter &json, const ProgressStanding &standing)
{
    json.Array();
    for (std::size_t i = 0; i < standing.signs.size(); ++i) {
        const SignTotal &sign = standing.signs[i];
        json.Object()
            .Key("sign")
            .String(Windows1251ToUtf8(SignsShown(sign)))
            .Key("sent")
            .Integer(sign.sent)
            .Key("wrong")
            .Integer(sign.wrong)
            .Key("accuracy")
            .Fixed(sign.accuracy, 1)
            .Key("reaction_ms");
        Number(json, standing.reactionsMs[i]).End();
    }
    json.End();
}

void Sending(JsonWriter &json, const std::vector<Lesson> &sending)
{
    json.Array();
    for (const Lesson &lesson : sending) {
        json.Object().Key("id").Integer(lesson.id).Key("when").String(lesson.when).Key("wpm");
        Number(json, lesson.wpm);
        Checked(json, lesson).End();
    }
    json.End();
}

} // namespace

std::string ProgressJson(const ProgressStanding &standing, std::string_view advice)
{
    JsonWriter json;
    json.Object().Key("history").String(standing.path).Key("level");
    OrNull(json, LevelNow(standing.course)).Key("advice").String(advice).Key("lessons");
    Lessons(json, standing);
    json.Key("signs");
    Signs(json, standing);
    json.Key("sending");
    Sending(json, standing.sending);
    json.Key("call_scores").Object().Key("best");
    Scores(json, standing.bestCalls);
    json.Key("last");
    Scores(json, standing.lastCalls);
    json.End().Key("contest_scores").Object().Key("best");
    Scores(json, standing.bestContests);
    json.Key("last");
    Scores(json, standing.lastContests);
    return json.End().End().Text() + "\n";
}

std::string ProgressChart(const ProgressStanding &standing, ChartFormat format)
{
    std::vector<ChartLesson> lessons;
    for (auto lesson = standing.lessons.rbegin(); lesson != standing.lessons.rend(); ++lesson)
        lessons.push_back({ChartDay(lesson->when), lesson->accuracy});
    std::vector<ChartSign> signs;
    for (const SignTotal &sign : standing.signs)
        signs.push_back({Windows1251ToUtf8(SignsShown(sign)), 1 - sign.accuracy / 100});
    return DrawProgressChart(lessons, signs, format);
}

} // namespace tonvera
