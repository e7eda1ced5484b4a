#include "SendText.h"

#include "SignOptions.h"
#include "Translation.h"

#include "Callsigns.h"
#include "CodeGroups.h"
#include "TextEncoding.h"

#include <functional>

namespace tonvera::cli {

namespace {

constexpr int kGroupSize = 5;

} // namespace

// What to send: TEXT, or a lesson of code groups or callsigns. Windows-1251.
std::string TextToSend(const ParsedArgs &args)
{
    std::string given;
    for (const std::string &word : args.Positional())
        given.append(given.empty() ? "" : " ").append(word);
    const bool koch = args.Has("koch"), calls = args.Has("calls");
    if (!koch && !calls) {
        if (given.empty())
            throw UsageError(_("the text to send is missing (see tonvera-cli send --help)"));
        return ToWindows1251(given, TextEncoding::Auto);
    }
    if (koch && calls)
        throw UsageError(_("--koch and --calls each make the text to send; give one of them"));
    if (!given.empty())
        throw UsageError(_("--koch or --calls makes the text to send; give no TEXT"));
    const int groups = int(WholeNumber(args, "groups", 1, 100));
    const std::optional<std::uint64_t> seed = SeedOption(args);
    RandomSource random = seed ? RandomSource(*seed) : RandomSource();
    if (calls) {
        const NextGroup next = CallsignGroups(SignTableOption(args) != SignTable::Window);
        std::string lesson;
        for (int i = 0; i < groups; ++i)
            lesson.append(i > 0 ? " " : "").append(next(std::ref(random)));
        return lesson;
    }
    std::string lesson = BuildCodeGroupsFrom(SignsOption(args, TextEncoding::Auto), groups,
                                             kGroupSize, std::ref(random));
    lesson.erase(lesson.find_last_not_of(' ') + 1); // the blanks after the last group
    return lesson;
}

double StopAfterOption(const ParsedArgs &args)
{
    return double(WholeNumber(args, "stop-after", 1, 60));
}

} // namespace tonvera::cli
