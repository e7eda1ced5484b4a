#include "CopyReport.h"

#include "JsonString.h"
#include "LocalNumbers.h"
#include "LocaleText.h"
#include "TextEncoding.h"
#include "Translation.h"

#include <algorithm>
#include <cstdio>

namespace tonvera {

std::string OneDecimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

namespace {

// The copied group with its wrong signs marked; Windows-1251.
std::string Marked(const AlignedGroup &group)
{
    std::string text;
    for (const SignMark &mark : group.marks) {
        switch (mark.kind) {
        case SignMark::Right:
            text += mark.copied;
            break;
        case SignMark::Wrong:
            text.append("[").append(1, mark.copied).append("]");
            break;
        case SignMark::Missing:
            text += "[_]";
            break;
        case SignMark::Extra:
            text.append("[+").append(1, mark.copied).append("]");
            break;
        }
    }
    return text;
}

} // namespace

std::string Totals(const CopyCheck &check)
{
    return Substituted(_("groups {1}, signs sent {2}, errors {3}, accuracy {4}%"),
                       {std::to_string(check.sentGroups), std::to_string(check.signs),
                        std::to_string(check.errors), LocalDecimal(check.accuracy)});
}

// The signs are Windows-1251, made the terminal's here; the words come in
// the user's language, already in the terminal's encoding.
std::string Report(const CopyCheck &check)
{
    std::size_t width = 4;
    for (const AlignedGroup &group : check.groups)
        width = std::max(width, group.sent.size());
    // TRANSLATORS: in check's report, for a group with nothing copied.
    const std::string none = _("-");
    std::string groups; // padded by signs, so columns line up
    for (const AlignedGroup &group : check.groups) {
        std::string line = group.sent.empty() ? none : Windows1251ToTerminal(group.sent);
        line.append(width + 2 - std::max<std::size_t>(group.sent.size(), 1), ' ');
        if (group.copied.empty())
            line += none; // a missed group
        else if (group.sent.empty())
            line += Windows1251ToTerminal("[+" + group.copied + "]"); // an extra group
        else
            line += Windows1251ToTerminal(Marked(group));
        if (group.errors > 0)
            line += "  " + std::to_string(group.errors);
        groups += line + "\n";
    }
    std::string text = groups + Totals(check) + "\n";
    if (!check.exact)
        text += _("(the copy is too far from the text for the least count; errors are counted\n"
                  " along the nearest alignment)\n");
    if (!check.confusions.empty()) {
        std::string confusions;
        for (const Confusion &confusion : check.confusions) {
            std::string copied = "_";
            if (confusion.copied)
                copied.assign(1, confusion.copied);
            // TRANSLATORS: sign {1} copied as {2} (_ when missed), {3} times.
            const std::string shown =
                Substituted(_("{1}->{2} x{3}"),
                            {Windows1251ToTerminal(std::string(1, confusion.sent)),
                             Windows1251ToTerminal(copied), std::to_string(confusion.count)});
            confusions.append(" ").append(shown);
        }
        text += _("missed or confused:") + confusions + "\n";
    }
    return text;
}

namespace {

std::string JsonOrNull(std::string_view windows1251)
{
    return windows1251.empty() ? "null" : JsonString(Windows1251ToUtf8(windows1251));
}

std::string JsonSign(char sign)
{
    return sign ? JsonString(Windows1251ToUtf8(std::string(1, sign))) : "null";
}

std::string JsonMarks(const std::vector<SignMark> &marks)
{
    static constexpr const char *kKinds[] = {"right", "wrong", "missing", "extra"};
    std::string json = "[";
    for (std::size_t i = 0; i < marks.size(); ++i)
        json.append(i ? "," : "")
            .append("{\"mark\":\"")
            .append(kKinds[marks[i].kind])
            .append("\",\"sent\":")
            .append(JsonSign(marks[i].sent))
            .append(",\"copied\":")
            .append(JsonSign(marks[i].copied))
            .append("}");
    return json + "]";
}

} // namespace

std::string Json(const CopyCheck &check)
{
    std::string json("{\"groups\":");
    json.append(std::to_string(check.sentGroups))
        .append(",\"signs\":")
        .append(std::to_string(check.signs))
        .append(",\"errors\":")
        .append(std::to_string(check.errors))
        .append(",\"accuracy\":")
        .append(OneDecimal(check.accuracy))
        .append(",\"exact\":")
        .append(check.exact ? "true" : "false")
        .append(",\"confusions\":[");
    for (std::size_t i = 0; i < check.confusions.size(); ++i) {
        const Confusion &confusion = check.confusions[i];
        json.append(i ? "," : "")
            .append("{\"sent\":")
            .append(JsonSign(confusion.sent))
            .append(",\"copied\":")
            .append(JsonSign(confusion.copied))
            .append(",\"count\":")
            .append(std::to_string(confusion.count))
            .append("}");
    }
    json.append("],\"by_sign\":[");
    for (std::size_t i = 0; i < check.scores.size(); ++i)
        json.append(i ? "," : "")
            .append("{\"sign\":")
            .append(JsonSign(check.scores[i].sign))
            .append(",\"sent\":")
            .append(std::to_string(check.scores[i].sent))
            .append(",\"wrong\":")
            .append(std::to_string(check.scores[i].wrong))
            .append("}");
    json.append("],\"alignment\":[");
    for (std::size_t i = 0; i < check.groups.size(); ++i) {
        const AlignedGroup &group = check.groups[i];
        json.append(i ? "," : "")
            .append("{\"sent\":")
            .append(JsonOrNull(group.sent))
            .append(",\"copied\":")
            .append(JsonOrNull(group.copied))
            .append(",\"errors\":")
            .append(std::to_string(group.errors))
            .append(",\"marks\":")
            .append(JsonMarks(group.marks))
            .append("}");
    }
    return json.append("]}\n");
}

} // namespace tonvera
