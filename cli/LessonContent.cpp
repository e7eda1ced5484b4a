/*
 * Decides what a lesson is drawn from and builds the function that supplies its groups.
 * ContentOption reads the choice from the arguments, and ContentGroups turns any choice but random
 * signs into a NextGroup. For words the file is read and filtered at once, so its errors and
 * warnings come before the first group is drawn.
 */
#include "LessonContent.h"

#include "InputFile.h"
#include "Translation.h"

#include "Callsigns.h"
#include "Errors.h"
#include "QsoText.h"
#include "WordList.h"

namespace tonvera::cli {

namespace {

// The words that fit whole in a --duration lesson: a longer one would only
// ever be heard cut. The others are left out, and a line says how many.
std::vector<std::string> WordsOfTheLesson(std::vector<std::string> words, const ContentJob &job,
                                          const char *command)
{
    // Counted before the list is moved away, to tell afterwards how many words were dropped. The
    // caller has checked that duration is set.
    const std::size_t listed = words.size();
    words = GroupsThatFit(std::move(words), *job.duration, job.settings);
    if (words.empty())
        throw FileError(
            Substituted(_("{1}: no word in it fits in the lesson whole"), {job.wordsFile}));
    if (const std::size_t left = listed - words.size(); left > 0)
        PrintWarning(command,
                     Substituted(P_("{1}: {2} word is longer than the lesson and is left out",
                                    "{1}: {2} words are longer than the lesson and are left out",
                                    static_cast<unsigned long>(left)),
                                 {job.wordsFile, std::to_string(left)}));
    return words;
}

} // namespace

Content ContentOption(const ParsedArgs &args)
{
    // The three ways to name signs count as one here, so "--koch 5 --calls" makes two and is
    // refused, while --koch with --chars passes this test.
    const int ways = int(args.Has("kind") || args.Has("koch") || args.Has("chars")) +
                     int(args.Has("words")) + int(args.Has("calls")) + int(args.Has("qso"));
    if (ways > 1)
        throw UsageError(_("--kind, --koch, --chars, --words, --calls and --qso each choose what "
                           "is drawn; give one of them"));
    return args.Has("words")   ? Content::Words
           : args.Has("calls") ? Content::Calls
           : args.Has("qso")   ? Content::Qso
                               : Content::Signs;
}

NextGroup ContentGroups(const ContentJob &job, const char *command)
{
    const SignTable table = job.settings.signs;
    switch (job.content) {
    case Content::Words: {
        InputFile input(job.wordsFile, command);
        // The sign table decides what can be keyed, so the same file may yield more words with
        // punctuation allowed.
        std::vector<std::string> words =
            KeyableWords(ToWindows1251(input.ReadAll(), job.wordsEncoding), table);
        if (words.empty())
            throw FileError(Substituted(_("{1}: no word in it can be keyed"), {job.wordsFile}));
        if (job.duration)
            words = WordsOfTheLesson(std::move(words), job, command);
        return WordGroups(std::move(words));
    }
    case Content::Calls:
        // Any table but Window has the punctuation that forms such as /P need.
        return CallsignGroups(table != SignTable::Window);
    case Content::Qso: {
        const QsoLanguage language = job.latin ? QsoLanguage::English : QsoLanguage::Russian;
        const bool signs = table != SignTable::Window;
        // Captured by value, because the returned function is called after this one has ended.
        return
            [language, signs](const RandomIndex &draw) { return BuildQso(language, signs, draw); };
    }
    case Content::Signs:
        break;
    }
    // Reached only for Signs, which is a caller's mistake and not the user's, hence a logic_error.
    throw std::logic_error("ContentGroups: random signs are drawn by the caller");
}

} // namespace tonvera::cli
