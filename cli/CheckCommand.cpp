// tonvera-cli check: what the learner copied, against what was sent.

#include "Commands.h"
#include "InputFile.h"
#include "LessonRecord.h"
#include "Options.h"
#include "RenderJob.h"
#include "TextEncoding.h"

#include "CopyCheck.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "check";

constexpr const char *kHelp = R"(Usage: tonvera-cli check [options] SENT COPIED

Compares what a learner copied (COPIED) with the practice text that was sent
(SENT), sign by sign as it was heard. SENT counts only the signs render keys
(punctuation, small Cyrillic letters, Ё and Ъ are never sent); in COPIED
small letters count as capitals, and two letters of the same Morse code (a
Latin and a Cyrillic one) are the same sign. Blanks are ignored: the copied
signs are aligned with the sent ones at least cost, so a missed, extra or
misplaced blank costs nothing. A wrong, missing or extra sign is one error.
The score is the accuracy, in percent: 100 x (1 - errors / signs sent), at
least 0.

Prints each sent group beside what was copied, the wrong signs marked ([X]
taken for another, [_] missing, [+X] extra), then the totals and the signs
most often missed or confused. Either file may be - for standard input.

Options:
  --encoding E     the texts' encoding: auto (default), cp1251 or utf-8
  --record         keep the lesson in the learner's history (see train)
  --json           print the same as one JSON object (UTF-8) with the fields
                   groups, signs, errors, accuracy (percent), exact,
                   confusions, by_sign and alignment (each group with
                   its marks)
  -h, --help       show this help
  --version        show the version

Example: tonvera-cli check lesson.txt copied.txt

Exit status: 0 both texts read (whatever the score), 1 a file could not be
read, the texts are too different in length to align, standard output
could not be written or the history could not be opened or written (it is
then left as it was), 2 a malformed option.
)";

constexpr KnownOption kOptions[] = {
    {"encoding"},         {"json", 0, false},    {"record", 0, false},
    {"help", 'h', false}, {"version", 0, false},
};

std::string ReadText(const std::string &name, TextEncoding encoding)
{
    InputFile input(name);
    return ToWindows1251(input.ReadAll(), encoding);
}

std::string OneDecimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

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

std::string Report(const CopyCheck &check)
{
    std::size_t width = 4;
    for (const AlignedGroup &group : check.groups)
        width = std::max(width, group.sent.size());
    std::string text; // Windows-1251, one byte a sign, so columns line up
    for (const AlignedGroup &group : check.groups) {
        std::string line = group.sent.empty() ? "-" : group.sent;
        line.resize(width + 2, ' ');
        if (group.copied.empty())
            line += "-"; // a missed group
        else if (group.sent.empty())
            line += "[+" + group.copied + "]"; // an extra group
        else
            line += Marked(group);
        if (group.errors > 0)
            line += "  " + std::to_string(group.errors);
        text += line + "\n";
    }
    text += "groups " + std::to_string(check.sentGroups) + ", signs sent " +
            std::to_string(check.signs) + ", errors " + std::to_string(check.errors) +
            ", accuracy " + OneDecimal(check.accuracy) + "%\n";
    if (!check.exact)
        text += "(the copy is too far from the text for the least count; errors are counted\n"
                " along the nearest alignment)\n";
    if (!check.confusions.empty()) {
        text += "missed or confused:";
        for (const Confusion &confusion : check.confusions) {
            text.append(" ").append(1, confusion.sent).append("->");
            text.append(confusion.copied ? std::string(1, confusion.copied) : std::string("_"));
            text += " x" + std::to_string(confusion.count);
        }
        text += "\n";
    }
    return Windows1251ToTerminal(text);
}

std::string JsonString(std::string_view windows1251)
{
    std::string json = "\"";
    for (const char c : Windows1251ToUtf8(windows1251)) {
        if (c == '"' || c == '\\') {
            json.append("\\").append(1, c);
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

std::string JsonOrNull(std::string_view windows1251)
{
    return windows1251.empty() ? "null" : JsonString(windows1251);
}

std::string JsonSign(char sign)
{
    return sign ? JsonString(std::string(1, sign)) : "null";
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

} // namespace

int RunCheck(std::span<char *const> argv)
{
    return RunReporting(kCommand, [&] {
        const ParsedArgs args(kOptions, argv);
        if (const auto status = AnswerHelpOrVersion(args, kCommand, kHelp))
            return *status;
        const TextEncoding encoding = ParseTextEncoding(args);
        const std::vector<std::string> &files = args.Positional();
        if (files.size() != 2)
            throw UsageError("needs two files, SENT and COPIED; " + std::to_string(files.size()) +
                             " given");
        if (files[0] == "-" && files[1] == "-")
            throw UsageError("only one of SENT and COPIED can be standard input");
        // Opened first, so that a history that cannot be kept is known
        // before anything is shown.
        std::optional<History> history;
        if (args.Has("record"))
            history.emplace(DefaultHistoryPath());
        const std::string sent = ReadText(files[0], encoding);
        const std::string copied = ReadText(files[1], encoding);
        const CopyCheck check = CheckCopy(sent, copied);
        if (!PrintOut(kCommand, args.Has("json") ? Json(check) : Report(check)))
            return kExitFailure;
        if (history)
            history->Record(LessonOf(check, sent, copied));
        return kExitOk;
    });
}

} // namespace tonvera::cli
