#include "SettingCheck.h"

#include "CommandTable.h"
#include "ConditionOptions.h"
#include "Drills.h"
#include "LessonOptions.h"
#include "RenderJob.h"
#include "SendText.h"
#include "SignOptions.h"
#include "SpeedDrill.h"
#include "TrainSound.h"

#include "Keying.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace tonvera::cli {

namespace {

// train and the drills key at train's speed and tone.
bool KeysAsTrain(std::string_view section)
{
    return section != "render" && section != "play" && section != "groups";
}

// The commands' parsers of the options they share, each on its own.
std::vector<std::function<void(const ParsedArgs &)>> Parsers(std::string_view section)
{
    const bool trainSound = KeysAsTrain(section);
    std::vector<std::function<void(const ParsedArgs &)>> parsers = {
        [trainSound, section](const ParsedArgs &args) {
            if (section == "send") { // send's speed and tone are its keyer's
                KeyingOf(args);
                KeyboardKeysOf(args);
                return;
            }
            KeyingSettings sound;
            if (trainSound)
                sound = TrainSound(args);
            else
                ParseSound(args, sound);
            ParseConditions(args, sound);
        },
        [](const ParsedArgs &args) { SizeOption(args); },
        [](const ParsedArgs &args) { DurationOption(args); },
        [](const ParsedArgs &args) { GroupsOption(args, Content::Signs); },
        [](const ParsedArgs &args) { SignsOption(args, TextEncoding::Auto); },
    };
    if (section == "drill calls" || section == "drill words")
        parsers.push_back([](const ParsedArgs &args) { ItemCount(args); });
    // Each drill reads the rest of its own numbers (speeds, steps, stations,
    // answers in a row) as it sets up; the seed only makes it repeatable.
    if (section == "drill signs")
        parsers.push_back([](const ParsedArgs &args) { SignsDrillSetup(args); });
    if (section == "drill calls")
        parsers.push_back([](const ParsedArgs &args) {
            RandomSource random(1);
            CallsDrillSetup(args, random);
        });
    if (section == "drill words")
        parsers.push_back([](const ParsedArgs &args) {
            RandomSource random(1);
            WordsDrillSetup(args, random);
        });
    if (section == "drill pileup")
        parsers.push_back([](const ParsedArgs &args) {
            RandomSource random(1);
            PileupDrillSetup(args, random);
        });
    if (section == "render" || section == "play")
        parsers.push_back([](const ParsedArgs &args) { ParseTextEncoding(args); });
    if (section == "render")
        parsers.push_back([](const ParsedArgs &args) { ParseRenderJob(args); });
    return parsers;
}

// The keyer's values send keys with.
std::map<std::string, std::string, std::less<>> KeyingValues(const ParsedArgs &args)
{
    try {
        const keyinput::KeyingLoopSettings loop = KeyingOf(args);
        char ratio[32];
        const auto shown = std::to_chars(ratio, ratio + sizeof ratio, loop.timing.dashRatio);
        return {{"keyer", std::string(keyer::KeyerModeName(loop.mode))},
                {"wpm", std::to_string(int(loop.timing.wpm))},
                {"weight", std::to_string(std::lround(loop.timing.weight * 100))},
                {"ratio", std::string(ratio, shown.ptr)},
                {"freq", std::to_string(int(loop.toneHz))}};
    } catch (const UsageError &) {
        return {};
    }
}

} // namespace

void CheckSetting(std::string key, const std::string &value)
{
    if (key.starts_with("--"))
        key.erase(0, 2);
    std::string given = "--" + key + "=" + value;
    // The encoders' options are read for the format they shape.
    std::string format = key == "quality"       ? "--format=ogg"
                         : key == "compression" ? "--format=flac"
                                                : "";
    std::vector<char *> argv{given.data()};
    if (!format.empty())
        argv.push_back(format.data());
    // Only a refusal of this value counts, not one of the options it meets;
    // and only when every command whose parsers read it refuses it.
    const std::string refusal = "--" + key + " " + Quoted(value);
    std::optional<UsageError> refused;
    bool accepted = false;
    for (const settings::CommandOptions &command : SettingsCommands()) {
        const auto option =
            std::find_if(command.options.begin(), command.options.end(),
                         [&](const KnownOption &known) { return known.name == key; });
        if (option == command.options.end() || !option->takesValue)
            continue;
        const ParsedArgs args(command.options, argv);
        bool refusedHere = false;
        for (const auto &parse : Parsers(command.section)) {
            try {
                parse(args);
            } catch (const UsageError &error) {
                if (std::string_view(error.what()).starts_with(refusal)) {
                    refusedHere = true;
                    if (!refused)
                        refused = error;
                }
            } catch (const std::exception &) {
                // What the parser meets besides (a word list, a history) is
                // no refusal of this value.
            }
        }
        accepted = accepted || (!refusedHere && args.WasRead(key));
    }
    if (refused && !accepted)
        throw *refused;
}

void CheckOverriddenValues(const ParsedArgs &args, std::span<const KnownOption> options,
                           std::string_view section)
{
    for (const KnownOption &option : options)
        for (const std::string &value : args.Overridden(option.name)) {
            std::string given = "--" + std::string(option.name) + "=" + value;
            char *const argv[] = {given.data()};
            const ParsedArgs alone(options, argv);
            const std::string refusal = "--" + std::string(option.name) + " " + Quoted(value);
            for (const auto &parse : Parsers(section)) {
                try {
                    parse(alone);
                } catch (const UsageError &error) {
                    if (std::string_view(error.what()).starts_with(refusal))
                        throw;
                } catch (const std::exception &) {
                    // Not about this value: the command itself says so.
                }
            }
        }
}

std::map<std::string, std::string, std::less<>> RefusedValues(std::string_view section,
                                                              const ParsedArgs &args)
{
    std::map<std::string, std::string, std::less<>> refused;
    for (const auto &parse : Parsers(section)) {
        try {
            parse(args);
        } catch (const UsageError &error) {
            const std::string_view message = error.what();
            if (!message.starts_with("--"))
                continue;
            const std::string name(message.substr(2, message.find_first_of(" :") - 2));
            const std::optional<std::string> value = args.Value(name);
            std::string refusal("--");
            refusal.append(name).append(" ").append(Quoted(value.value_or("")));
            // The place is shown beside it already.
            const std::string place = args.Place(name);
            if (value && message.starts_with(refusal))
                refused.emplace(
                    name, message.substr(0, message.size() -
                                                (message.ends_with(place) ? place.size() : 0)));
        } catch (const std::exception &) {
            // Not about one value (no word of the signs, say): the command
            // itself says so when it runs.
        }
    }
    return refused;
}

std::map<std::string, std::string, std::less<>> SoundValues(std::string_view section,
                                                            const ParsedArgs &args)
{
    if (!args.Knows("rate"))
        return {};
    if (section == "send")
        return KeyingValues(args);
    KeyingSettings sound;
    try {
        if (KeysAsTrain(section))
            sound = TrainSound(args);
        else
            ParseSound(args, sound);
        ParseConditions(args, sound);
    } catch (const UsageError &) {
        return {};
    }
    std::map<std::string, std::string, std::less<>> values = {
        {"rate", std::to_string(sound.sampleRate)},
        {"freq", std::to_string(sound.toneFrequency)},
        {"ratio", std::to_string(sound.ratio)},
        {"spacing", sound.spacing == Spacing::Classic ? "classic" : "standard"},
        {"ramp", std::to_string(int(sound.rampMs))},
        {"lead-in", std::to_string(sound.leadInMs)},
        {"word-space", std::to_string(sound.wordSpace)},
    };
    try {
        if (args.Knows("size")) {
            const GroupSize size = SizeOption(args);
            values.emplace("size", size.shortest == size.longest
                                       ? std::to_string(size.shortest)
                                       : std::to_string(size.shortest) + "-" +
                                             std::to_string(size.longest));
        }
        if (args.Knows("groups") && args.Knows("qso"))
            values.emplace("groups", std::to_string(GroupsOption(args, ContentOption(args))));
        if (args.Knows("course-wpm"))
            values.emplace("course-wpm", std::to_string(std::lround(CourseWpmOption(args))));
        if (section == "render" || section == "play") {
            constexpr const char *kShown[] = {"auto", "cp1251", "utf-8"};
            values.emplace("encoding", kShown[int(ParseTextEncoding(args))]);
        }
    } catch (const UsageError &) {
    }
    if (sound.speedUp.Active())
        return values;
    if (sound.wpm > 0)
        values.emplace("wpm", std::to_string(sound.wpm));
    else
        values.emplace("dot", std::to_string(sound.dotLength));
    if (sound.effectiveWpm > 0)
        values.emplace("farnsworth", std::to_string(sound.effectiveWpm));
    return values;
}

} // namespace tonvera::cli
