#include "LessonRecord.h"

#include "TextEncoding.h"
#include "Translation.h"

#include "KochOrder.h"

#include <algorithm>
#include <limits>

namespace tonvera {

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
            {Windows1251ToUtf8(std::string(1, score.sign)), score.sent, score.wrong, std::nullopt});
    }
    lesson.signSet = Windows1251ToUtf8(signSet);
    lesson.sent = Windows1251ToUtf8(sent);
    lesson.copied = Windows1251ToUtf8(copied);
    lesson.signs = check.signs;
    lesson.errors = check.errors;
    lesson.accuracy = check.accuracy;
    return lesson;
}

Lesson SendingLessonOf(const CopyCheck &check, std::string_view sent, std::string_view copied,
                       SignTable table, const decode::TimingSummary &timing)
{
    Lesson lesson = LessonOf(check, sent, copied, table);
    lesson.source = std::string(kSendingSource);
    if (timing.wpm > 0)
        lesson.wpm = timing.wpm;
    return lesson;
}

PastLesson PastLessonOf(const Lesson &lesson)
{
    return {.source = lesson.source,
            .koch = lesson.koch,
            .signSet = lesson.signSet,
            .signs = lesson.signs,
            .accuracy = lesson.accuracy,
            .wpm = lesson.wpm,
            .courseWpm = lesson.courseWpm};
}

namespace {

// The lessons the course can read: a level beyond every order is left out.
std::vector<PastLesson> Readable(const std::vector<Lesson> &lessons, const Warn &warn,
                                 const std::filesystem::path &history)
{
    // Every order, with punctuation or without, is at most as long as this.
    const int highest = int(KochOrderWithPunctuation(false).size());
    std::vector<PastLesson> past;
    for (const Lesson &lesson : lessons) {
        if (!lesson.koch || (*lesson.koch >= kFirstKochLevel && *lesson.koch <= highest)) {
            past.push_back(PastLessonOf(lesson));
            continue;
        }
        warn(Substituted(
            _("lesson {1} in {2} has Koch level {3}, which no lesson can have; the level "
              "leaves it out"),
            {std::to_string(lesson.id), history.string(), std::to_string(*lesson.koch)}));
    }
    return past;
}

} // namespace

std::vector<PastLesson> CourseLessons(const History &history, const Warn &warn)
{
    // Most learners' last course lesson is among their last lessons; only
    // a long run of drills needs the rest.
    constexpr int kFirstLook = 100;
    std::vector<Lesson> lessons = history.Recent(kFirstLook);
    const auto isCourse = [](const Lesson &lesson) { return IsCourseLesson(PastLessonOf(lesson)); };
    if (lessons.size() == std::size_t(kFirstLook) &&
        std::none_of(lessons.begin(), lessons.end(), isCourse))
        lessons = history.Recent(std::numeric_limits<int>::max());
    // The learner's latest choice of level, among the lessons it came after.
    if (const std::optional<LevelChoice> choice = history.LastLevelChoice()) {
        Lesson chosen;
        chosen.when = choice->when;
        chosen.source = kLevelChoiceSource;
        chosen.koch = choice->level;
        const auto after = std::find_if(lessons.begin(), lessons.end(), [&](const Lesson &lesson) {
            return lesson.id <= choice->afterLesson;
        });
        lessons.insert(after, std::move(chosen));
    }
    // Read once, so that a lesson left out is named once.
    return Readable(lessons, warn, history.Path());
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

LearnerRecord ReadLearnerRecord(const std::filesystem::path &path, const Warn &warn)
{
    std::error_code unknown; // then opened, for the history to say why it cannot be
    if (!std::filesystem::exists(path, unknown) && !unknown)
        return {};
    const History history(path, HistoryAccess::Read);
    return {CourseLessons(history, warn), SignRecords(history, kAdaptiveLessons)};
}

} // namespace tonvera
