#include "SendText.h"

#include "SignOptions.h"
#include "Translation.h"

#include "Callsigns.h"
#include "CodeGroups.h"
#include "TextEncoding.h"

#include <charconv>
#include <functional>

namespace tonvera::cli {

namespace {

constexpr int kGroupSize = 5;

// A dash's length in dots: 2 to 4.5, a decimal point or comma allowed.
double RatioOption(const ParsedArgs &args)
{
    const std::optional<std::string> value = args.Value("ratio");
    std::vector<std::string> values = args.Overridden("ratio");
    values.push_back(value.value_or(std::string(args.Fallback("ratio"))));
    double ratio = 0;
    for (const std::string &given : values) {
        std::string number = given;
        if (const std::size_t comma = number.find(','); comma != std::string::npos)
            number[comma] = '.';
        const char *end = number.data() + number.size();
        const auto [stop, error] =
            std::from_chars(number.data(), end, ratio, std::chars_format::fixed);
        if (error != std::errc() || stop != end || !(ratio >= 2 && ratio <= 4.5))
            throw UsageError(Substituted(_("--ratio {1}: not a dash's length in dots from 2 to "
                                           "4.5, such as 3 or 3.5"),
                                         {Quoted(given)}) +
                             (value && given == *value ? args.Place("ratio") : std::string()));
    }
    return ratio;
}

std::vector<keyinput::Keysym> KeysOption(const ParsedArgs &args, std::string_view name,
                                         std::vector<keyinput::Keysym> fallback)
{
    const std::optional<std::string> value = args.Value(name);
    if (!value)
        return fallback;
    std::vector<std::string> values = args.Overridden(name);
    values.push_back(*value);
    std::optional<std::vector<keyinput::Keysym>> keys;
    for (const std::string &given : values)
        if (!(keys = keyinput::KeysNamed(given)))
            throw UsageError(
                Substituted(_("--{1} {2}: not keys named as X names them, such as Control_L, "
                              "bracketleft, space or a"),
                            {name, Quoted(given)}) +
                (given == *value ? args.Place(name) : std::string()));
    return *keys;
}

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

keyinput::KeyingLoopSettings KeyingOf(const ParsedArgs &args)
{
    keyinput::KeyingLoopSettings loop;
    std::vector<Choice> modes;
    std::string shown;
    for (const keyer::KeyerMode mode : keyer::KeyerModes()) {
        modes.push_back({keyer::KeyerModeName(mode), int(mode)});
        shown.append(shown.empty() ? "" : ", ").append(keyer::KeyerModeName(mode));
    }
    loop.mode =
        keyer::KeyerMode(ChoiceOption(args, "keyer", modes, shown));
    loop.timing.wpm = double(WholeNumber(args, "wpm", 5, 60));
    loop.timing.weight = double(WholeNumber(args, "weight", 25, 75)) / 100;
    loop.timing.dashRatio = RatioOption(args);
    loop.toneHz = double(WholeNumber(args, "freq", 300, 3000));
    return loop;
}

keyinput::KeyboardKeys KeyboardKeysOf(const ParsedArgs &args)
{
    keyinput::KeyboardKeys keys;
    keys.dit = KeysOption(args, "dit-keys", keys.dit);
    keys.dah = KeysOption(args, "dah-keys", keys.dah);
    keys.straight = KeysOption(args, "straight-keys", keys.straight);
    return keys;
}

} // namespace tonvera::cli
