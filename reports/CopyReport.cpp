#include "CopyReport.h"

#include "CDecimal.h"
#include "JsonWriter.h"
#include "LocalNumbers.h"
#include "LocaleText.h"
#include "TextEncoding.h"
#include "Translation.h"

#include <algorithm>

namespace tonvera {

std::string OneDecimal(double value)
{
    return CDecimal(value, 1);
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

// Each mark of the group but the right ones, in words.
std::string WrongMarksInWords(const AlignedGroup &group)
{
    std::string words;
    for (const SignMark &mark : group.marks) {
        const std::string sent = Windows1251ToTerminal(std::string(1, mark.sent));
        const std::string copied = Windows1251ToTerminal(std::string(1, mark.copied));
        std::string said;
        switch (mark.kind) {
        case SignMark::Right:
            continue;
        case SignMark::Wrong:
            said = Substituted(_("{1} copied as {2}"), {sent, copied});
            break;
        case SignMark::Missing:
            said = Substituted(_("{1} missed"), {sent});
            break;
        case SignMark::Extra:
            said = Substituted(_("{1} extra"), {copied});
            break;
        }
        words += (words.empty() ? "" : ", ") + said;
    }
    return words;
}

} // namespace

std::string MarksInWords(const CopyCheck &check)
{
    std::string text;
    int number = 0;
    for (const AlignedGroup &group : check.groups) {
        if (group.sent.empty()) {
            text +=
                Substituted(_("an extra group: {1}"), {Windows1251ToTerminal(group.copied)}) + "\n";
            continue;
        }
        const std::string sent = Windows1251ToTerminal(group.sent);
        const std::string numbered = std::to_string(++number);
        std::string line;
        if (group.copied.empty()) {
            line = Substituted(_("group {1}, {2}: not copied"), {numbered, sent});
        } else if (group.errors == 0) {
            line = Substituted(_("group {1}, {2}: right"), {numbered, sent});
        } else {
            line = Substituted(
                _("group {1}, {2}: copied {3}: {4}"),
                {numbered, sent, Windows1251ToTerminal(Marked(group)), WrongMarksInWords(group)});
        }
        text += line + "\n";
    }
    return text;
}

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
    const std::string none = LocalNone();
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

// A sign of the check (Windows-1251), or null for none.
JsonWriter &Sign(JsonWriter &json, char sign)
{
    return sign ? json.String(Windows1251ToUtf8(std::string(1, sign))) : json.Null();
}

// A group's text (Windows-1251), or null for none.
JsonWriter &Group(JsonWriter &json, std::string_view windows1251)
{
    return windows1251.empty() ? json.Null() : json.String(Windows1251ToUtf8(windows1251));
}

void Marks(JsonWriter &json, const std::vector<SignMark> &marks)
{
    static constexpr const char *kKinds[] = {"right", "wrong", "missing", "extra"};
    json.Array();
    for (const SignMark &mark : marks) {
        json.Object().Key("mark").String(kKinds[mark.kind]).Key("sent");
        Sign(json, mark.sent).Key("copied");
        Sign(json, mark.copied).End();
    }
    json.End();
}

} // namespace

std::string Json(const CopyCheck &check)
{
    JsonWriter json;
    json.Object()
        .Key("groups")
        .Integer(check.sentGroups)
        .Key("signs")
        .Integer(check.signs)
        .Key("errors")
        .Integer(check.errors)
        .Key("accuracy")
        .Fixed(check.accuracy, 1)
        .Key("exact")
        .Bool(check.exact)
        .Key("confusions")
        .Array();
    for (const Confusion &confusion : check.confusions) {
        json.Object().Key("sent");
        Sign(json, confusion.sent).Key("copied");
        Sign(json, confusion.copied).Key("count").Integer(confusion.count).End();
    }
    json.End().Key("by_sign").Array();
    for (const SignScore &score : check.scores) {
        json.Object().Key("sign");
        Sign(json, score.sign)
            .Key("sent")
            .Integer(score.sent)
            .Key("wrong")
            .Integer(score.wrong)
            .End();
    }
    json.End().Key("alignment").Array();
    for (const AlignedGroup &group : check.groups) {
        json.Object().Key("sent");
        Group(json, group.sent).Key("copied");
        Group(json, group.copied).Key("errors").Integer(group.errors).Key("marks");
        Marks(json, group.marks);
        json.End();
    }
    return json.End().End().Text() + "\n";
}

} // namespace tonvera
