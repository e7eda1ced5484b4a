#include "LessonRecord.h"

#include "TextEncoding.h"

#include "KochOrder.h"

namespace tonvera::cli {

Lesson LessonOf(const CopyCheck &check, std::string_view sent, std::string_view copied)
{
    Lesson lesson;
    lesson.when = UtcNow();
    lesson.source = "check";
    lesson.koch = KochLevelOf(sent);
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

} // namespace tonvera::cli
