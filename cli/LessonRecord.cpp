#include "LessonRecord.h"

#include "TextEncoding.h"
#include "Translation.h"

#include "KochOrder.h"

#include <cstdio>

namespace tonvera::cli {

Lesson LessonOf(const CopyCheck &check, std::string_view sent, std::string_view copied,
                SignTable table)
{
    Lesson lesson;
    lesson.when = UtcNow();
    lesson.source = "check";
    lesson.koch = KochLevelOf(sent, table);
    std::string signSet;
    for (const SignScore &score : check.scores) {
        signSet += score.sign;
        lesson.bySign.push_back(
            {Windows1251ToUtf8(std::string(1, score.sign)), score.sent, score.wrong});
    }
    lesson.signSet = Windows1251ToUtf8(signSet);
    lesson.sent = Windows1251ToUtf8(sent);
    lesson.copied = Windows1251ToUtf8(copied);
    lesson.signs = check.signs;
    lesson.errors = check.errors;
    lesson.accuracy = check.accuracy;
    return lesson;
}

const Lesson *LastKochLesson(const std::vector<Lesson> &lessons, const char *command,
                             const std::filesystem::path &history)
{
    // Every order, with punctuation or without, is at most as long as this.
    const int highest = int(KochOrder(false).size());
    for (const Lesson &lesson : lessons) {
        if (!lesson.koch)
            continue;
        if (*lesson.koch >= kFirstKochLevel && *lesson.koch <= highest)
            return &lesson;
        const std::string warning = Substituted(
            _("lesson {1} in {2} has Koch level {3}, which no lesson can have; the level "
              "leaves it out"),
            {std::to_string(lesson.id), history.string(), std::to_string(*lesson.koch)});
        std::fprintf(stderr, "tonvera-cli %s: %s\n", command, warning.c_str());
    }
    return nullptr;
}

std::vector<SignRecord> RecentSignRecords(const History &history)
{
    std::vector<SignRecord> records;
    for (const SignCount &count : history.SignTotals(kAdaptiveLessons)) {
        const std::string sign = ToWindows1251(count.sign, TextEncoding::Utf8);
        if (sign.size() == 1)
            records.push_back({sign[0], count.sent, count.wrong});
    }
    return records;
}

std::vector<SignRecord> RecentSignRecords()
{
    const std::filesystem::path path = DefaultHistoryPath();
    std::error_code unknown; // then opened, for the history to say why it cannot be
    if (!std::filesystem::exists(path, unknown) && !unknown)
        return {};
    return RecentSignRecords(History(path, HistoryAccess::Read));
}

} // namespace tonvera::cli
