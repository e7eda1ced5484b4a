#include "TrainSound.h"

#include "RenderJob.h"

#include <algorithm>

namespace tonvera::cli {

namespace {

// The options a defaulted command line holds, each as "--name=value".
class DefaultedArgs {
public:
    explicit DefaultedArgs(const ParsedArgs &given) : given_(given) {}

    void Add(std::string_view name, long long value)
    {
        if (!given_.Has(name))
            added_.push_back("--" + std::string(name) + "=" + std::to_string(value));
    }
    void Add(std::string_view name, std::string_view value)
    {
        if (!given_.Has(name))
            added_.push_back("--" + std::string(name) + "=" + std::string(value));
    }

    // The given options re-read with the defaults before them.
    KeyingSettings Sound(const std::vector<std::string> &given) const
    {
        std::vector<char *> argv;
        for (const std::vector<std::string> *list : {&added_, &given})
            for (const std::string &arg : *list)
                argv.push_back(const_cast<char *>(arg.c_str()));
        KeyingSettings settings;
        try {
            ParseSound(ParsedArgs(SoundOptions(), argv), settings);
        } catch (const UsageError &error) {
            // The value may have come from the settings file.
            throw UsageError(error.what() + given_.PlaceOfRefusal(error.what()));
        }
        return settings;
    }

private:
    const ParsedArgs &given_;
    std::vector<std::string> added_;
};

// The sound options given, as a command line of their own.
std::vector<std::string> GivenSound(const ParsedArgs &args)
{
    std::vector<std::string> given;
    for (const KnownOption &option : SoundOptions())
        if (const std::optional<std::string> value = args.Value(option.name))
            given.push_back("--" + std::string(option.name) + "=" + *value);
    return given;
}

} // namespace

KeyingSettings TrainSound(const ParsedArgs &args)
{
    DefaultedArgs defaulted(args);
    defaulted.Add("freq", kTrainFreq);
    defaulted.Add("ramp", kTrainRampMs);
    defaulted.Add("spacing", "standard");
    // --speed-up sets the speed itself; --farnsworth faster than the default
    // signs raises them to it, as it could before there was a default.
    if (!args.Has("dot") && !args.Has("speed-up"))
        defaulted.Add("wpm",
                      std::max<long long>(kTrainWpm, args.Has("farnsworth")
                                                         ? WholeNumber(args, "farnsworth", 0, 2, 60)
                                                         : 0));
    const std::vector<std::string> given = GivenSound(args);
    const KeyingSettings settings = defaulted.Sound(given);
    // Farnsworth timing stretches the standard spacing's gaps, and only
    // signs faster than it.
    if (args.Has("farnsworth") || args.Has("speed-up") || settings.spacing != Spacing::Standard ||
        settings.CharacterWpm() <= kTrainFarnsworth)
        return settings;
    defaulted.Add("farnsworth", kTrainFarnsworth);
    return defaulted.Sound(given);
}

} // namespace tonvera::cli
