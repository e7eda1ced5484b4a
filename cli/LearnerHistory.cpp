#include "LearnerHistory.h"

#include "Options.h"

#include "KochOrder.h"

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

void ChooseLevel(std::string_view value)
{
    const KnownOption known[] = {{"level"}};
    std::string option = "--level=" + std::string(value);
    char *const argv[] = {option.data()};
    // Every order, with punctuation or without, is at most as long as this.
    const int highest = int(KochOrderWithPunctuation(false).size());
    const int level =
        int(WholeNumber(ParsedArgs(known, argv), "level", 0, kFirstKochLevel, highest));
    History(DefaultHistoryPath(), HistoryAccess::Write).ChooseLevel(level);
}

} // namespace tonvera::cli
