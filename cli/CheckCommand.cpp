// tonvera-cli check: what the learner copied, against what was sent.

#include "Commands.h"
#include "CopyReport.h"
#include "Fallbacks.h"
#include "InputFile.h"
#include "LessonRecord.h"
#include "Options.h"
#include "RenderJob.h"
#include "SignOptions.h"
#include "TextEncoding.h"
#include "Translation.h"

#include "CopyCheck.h"

#include <optional>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "check";

constexpr const char *kHelp = N_(R"(Usage: tonvera-cli check [options] SENT COPIED

Compares what a learner copied (COPIED) with the practice text that was sent
(SENT), sign by sign as it was heard. SENT counts only the signs render keys
(without --signs, punctuation, small Cyrillic letters, Ё and Ъ are never
sent); in COPIED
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
  --signs S        itu or ru: the texts' punctuation was keyed too (see
                   render), so it is expected and checked; a procedure sign
                   such as <AR> is one sign judged by its code: +, <AR>
                   or AR written as a word of its own are right for it
  --json           print the same as one JSON object (UTF-8) with the fields
                   groups, signs, errors, accuracy (percent), exact,
                   confusions, by_sign and alignment (each group with
                   its marks)
  -h, --help       show this help
  --version        show the version

Example: tonvera-cli check lesson.txt copied.txt

Exit status: 0 both texts read (whatever the score), 1 a file could not be
read, the texts are too long or too different in length to align, standard
output could not be written or the history could not be opened or written
(it is then left as it was), 2 a malformed option.
)");

std::string ReadText(const std::string &name, TextEncoding encoding)
{
    InputFile input(name, kCommand);
    return ToWindows1251(input.ReadAll(), encoding);
}

} // namespace

std::span<const KnownOption> CheckOptions()
{
    static constexpr KnownOption kOptions[] = {
        {"encoding", 0, true, "auto"}, {"json", 0, false},    {"record", 0, false},
        {"help", 'h', false},          {"version", 0, false}, {"signs", 0, true, kNoFallback},
    };
    return kOptions;
}

int RunCheck(std::span<char *const> argv, const settings::SettingsFile &file)
{
    return RunReporting(kCommand, [&] {
        const ParsedArgs args(CheckOptions(), argv, file, kCommand);
        if (const auto status = AnswerHelpOrVersion(args, kCommand, _(kHelp)))
            return *status;
        const TextEncoding encoding = ParseTextEncoding(args);
        const SignTable table = SignTableOption(args);
        const std::vector<std::string> &files = args.Positional();
        if (files.size() != 2)
            throw UsageError(
                Substituted(P_("needs two files, SENT and COPIED; {1} given",
                               "needs two files, SENT and COPIED; {1} given", files.size()),
                            {std::to_string(files.size())}));
        if (files[0] == "-" && files[1] == "-")
            throw UsageError(_("only one of SENT and COPIED can be standard input"));
        // Opened first, so that a history that cannot be kept is known
        // before anything is shown.
        std::optional<History> history;
        if (args.Has("record"))
            history.emplace(DefaultHistoryPath(), HistoryAccess::Write);
        const std::string sent = ReadText(files[0], encoding);
        const std::string copied = ReadText(files[1], encoding);
        const CopyCheck check = CheckCopy(sent, copied, table);
        if (!PrintOut(kCommand, args.Has("json") ? Json(check) : Report(check)))
            return kExitFailure;
        if (history)
            history->Record(LessonOf(check, sent, copied, table));
        return kExitOk;
    });
}

} // namespace tonvera::cli
