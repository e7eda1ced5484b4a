#include "LessonContent.h"

#include "Translation.h"

#include "Callsigns.h"
#include "Errors.h"
#include "QsoText.h"
#include "WordList.h"

namespace tonvera {

namespace {

// The words that fit whole in a --duration lesson: a longer one would only
// ever be heard cut. The others are left out, and a line says how many.
std::vector<std::string> WordsOfTheLesson(std::vector<std::string> words, const ContentJob &job,
                                          const Warn &warn)
{
    const std::size_t listed = words.size();
    words = GroupsThatFit(std::move(words), *job.duration, job.settings);
    if (words.empty())
        throw FileError(
            Substituted(_("{1}: no word in it fits in the lesson whole"), {job.wordsFile}));
    if (const std::size_t left = listed - words.size(); left > 0)
        warn(Substituted(P_("{1}: {2} word is longer than the lesson and is left out",
                            "{1}: {2} words are longer than the lesson and are left out",
                            static_cast<unsigned long>(left)),
                         {job.wordsFile, std::to_string(left)}));
    return words;
}

} // namespace

NextGroup ContentGroups(const ContentJob &job, std::string_view wordsText, const Warn &warn)
{
    const SignTable table = job.settings.signs;
    switch (job.content) {
    case Content::Words: {
        std::vector<std::string> words =
            KeyableWords(ToWindows1251(wordsText, job.wordsEncoding), table);
        if (words.empty())
            throw FileError(Substituted(_("{1}: no word in it can be keyed"), {job.wordsFile}));
        if (job.duration)
            words = WordsOfTheLesson(std::move(words), job, warn);
        return WordGroups(std::move(words));
    }
    case Content::Calls:
        return CallsignGroups(table != SignTable::Window);
    case Content::Qso: {
        const QsoLanguage language = job.latin ? QsoLanguage::English : QsoLanguage::Russian;
        const bool signs = table != SignTable::Window;
        return
            [language, signs](const RandomIndex &draw) { return BuildQso(language, signs, draw); };
    }
    case Content::Signs:
        break;
    }
    throw std::logic_error("ContentGroups: random signs are drawn by the caller");
}

} // namespace tonvera
