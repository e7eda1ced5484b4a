#include "LearnerHistory.h"

#include <cstdio>

namespace tonvera::cli {

Warn OnStandardError(const char *command)
{
    return [command](const std::string &message) {
        std::fprintf(stderr, "tonvera-cli %s: %s\n", command, message.c_str());
    };
}

std::vector<PastLesson> CourseLessons(const History &history, const char *command)
{
    return tonvera::CourseLessons(history, OnStandardError(command));
}

LearnerRecord ReadLearnerRecord(const char *command)
{
    return tonvera::ReadLearnerRecord(DefaultHistoryPath(), OnStandardError(command));
}

} // namespace tonvera::cli
