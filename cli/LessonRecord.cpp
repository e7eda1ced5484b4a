#include "LessonRecord.h"

#include "TextEncoding.h"

#include "KochOrder.h"

#include <algorithm>
#include <limits>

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

PastLesson PastLessonOf(const Lesson &lesson)
{
    return {lesson.source, lesson.koch, lesson.signSet, lesson.signs, lesson.accuracy};
}

std::vector<PastLesson> CourseLessons(const History &history)
{
    // Most learners' last course lesson is among their last lessons; only
    // a long run of drills needs the rest.
    constexpr int kFirstLook = 100;
    std::vector<Lesson> lessons = history.Recent(kFirstLook);
    std::vector<PastLesson> past;
    for (const Lesson &lesson : lessons)
        past.push_back(PastLessonOf(lesson));
    if (lessons.size() == std::size_t(kFirstLook) &&
        std::none_of(past.begin(), past.end(), IsCourseLesson)) {
        past.clear();
        for (const Lesson &lesson : history.Recent(std::numeric_limits<int>::max()))
            past.push_back(PastLessonOf(lesson));
    }
    return past;
}

std::vector<SignRecord> SignRecords(const History &history, int lessons)
{
    std::vector<SignRecord> records;
    for (const SignCount &count : history.SignTotals(lessons)) {
        const std::string sign = ToWindows1251(count.sign, TextEncoding::Utf8);
        if (sign.size() == 1)
            records.push_back({sign[0], count.sent, count.wrong});
    }
    return records;
}

LearnerRecord ReadLearnerRecord()
{
    const std::filesystem::path path = DefaultHistoryPath();
    std::error_code unknown; // then opened, for the history to say why it cannot be
    if (!std::filesystem::exists(path, unknown) && !unknown)
        return {};
    const History history(path);
    return {CourseLessons(history), SignRecords(history, kAdaptiveLessons)};
}

} // namespace tonvera::cli
