#pragma once

// What config asks of the commands' own parsers: would the commands that
// take an option refuse its value, and what do they take when it is absent?

#include "Options.h"

#include <map>
#include <span>
#include <string>
#include <string_view>

namespace tonvera::cli {

// Throws the UsageError a command taking key would give for value ("--wpm
// 'abc': not a whole number from 5 to 60"), read as the commands' own
// parsers read it. A value refused only beside another option (--quality
// with a WAV file) is not refused here: the file may name that option
// elsewhere, or the command line give it.
void CheckSetting(std::string key, const std::string &value);

// Checks each value given on the command line that a later one overrode
// ("--snr x --snr 10") as the command's parsers would read it, as GNU tools
// do; throws the UsageError that names it.
void CheckOverriddenValues(const ParsedArgs &args, std::span<const KnownOption> options,
                           std::string_view section);

// What the command's parsers say of each option's value that they refuse,
// by the option's name ("wpm" -> "--wpm 'abc': not a whole number ..."),
// without the place of a file's setting.
std::map<std::string, std::string, std::less<>> RefusedValues(std::string_view section,
                                                              const ParsedArgs &args);

// The values of the sound options (and the group size, the number of groups,
// the course's speed and the text's encoding) that a command or drill
// ("train", "drill calls") given args
// runs with, as its parsers set them ("freq" -> "700"); an option that the
// others leave undecided (--wpm beside --dot, or beside --speed-up) is not
// among them, nor is any when args are refused.
std::map<std::string, std::string, std::less<>> SoundValues(std::string_view section,
                                                            const ParsedArgs &args);

} // namespace tonvera::cli
