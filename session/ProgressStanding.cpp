#include "ProgressStanding.h"

#include "LessonRecord.h"
#include "TextEncoding.h"

#include "Median.h"

namespace tonvera {

std::vector<std::optional<double>> ReactionsBySign(const std::vector<SignTotal> &signs,
                                                   const std::vector<SignReactions> &reactions)
{
    std::vector<std::optional<double>> medians;
    for (const SignTotal &total : signs) {
        std::vector<double> times;
        for (const SignReactions &sign : reactions) {
            const std::string windows1251 = ToWindows1251(sign.sign, TextEncoding::Utf8);
            if (windows1251.size() == 1 && total.signs.find(windows1251[0]) != std::string::npos)
                times.insert(times.end(), sign.mediansMs.begin(), sign.mediansMs.end());
        }
        medians.push_back(Median(std::move(times)));
    }
    return medians;
}

ProgressStanding ReadProgress(const std::filesystem::path &path, int count, const Warn &warn)
{
    ProgressStanding standing;
    standing.path = path.string();
    // A learner without lessons has no file; one that cannot even be looked
    // at is opened, for the history to say why it cannot be.
    std::error_code unknown;
    if (std::filesystem::exists(path, unknown) || unknown) {
        const History history(path, HistoryAccess::Read);
        standing.lessons = history.Recent(count);
        for (const Lesson &lesson : standing.lessons)
            standing.inCourse.push_back(IsCourseLesson(PastLessonOf(lesson)));
        standing.signs = TotalsByCode(SignRecords(history, count));
        standing.reactionsMs = ReactionsBySign(standing.signs, history.ReactionTimes(count));
        standing.bestCalls = history.BestScores(kCallsDrill, kScoresShown);
        standing.lastCalls = history.LastScores(kCallsDrill, kScoresShown);
        standing.bestContests = history.BestScores(kContestDrill, kScoresShown);
        standing.lastContests = history.LastScores(kContestDrill, kScoresShown);
        standing.sending = history.Sending(kScoresShown);
        standing.course = StandingOf(CourseLessons(history, warn));
    }
    return standing;
}

} // namespace tonvera
