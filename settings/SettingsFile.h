#pragma once

// The learner's remembered settings: $XDG_CONFIG_HOME/tonvera/tonvera-cli.conf
// (~/.config/... by default), lines of "key = value" giving any long
// option's default ("wpm = 22", a flag as "qrn = yes"), for every command,
// or after a line "[train]" for that command alone, "[drill]" for every
// drill, "[drill calls]" for one. "#" and ";" start a comment, at the start
// of a line or after a blank. A command takes the file's settings before its
// command line's options, the more general sections before the more
// particular, so the command line wins over [train], and [train] over the
// top of the file. This is the file's model, with no file system: the text
// read, checked and edited.

#include "CommandOptions.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera::settings {

// A line or a setting the learner must mend: the message names the file
// and the line, or the key and value refused.
class SettingRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Setting {
    std::string key;
    std::string value;   // a flag's is "yes" or "no" as written
    std::string section; // "", "train", "drill", "drill calls"
    int line = 0;
};

struct SettingsFile {
    std::string path;
    std::vector<Setting> settings; // in the file's order
};

// A settings file larger than this is no settings file (a log written to
// the wrong name, say), and is refused before it is read.
inline constexpr std::size_t kMaxSettingsFileBytes = 1 << 20;

// The file's path; empty when neither XDG_CONFIG_HOME nor HOME says where.
std::string SettingsPath();

// The settings of text, the file at path. Throws SettingRefused naming the
// path and line of a line that is not a comment, a known section or a
// setting of an option that section takes.
SettingsFile ParseSettings(std::string_view text, const std::string &path,
                           const CommandTable &commands);

// The settings a command or drill ("train", "drill calls") takes, in the
// order they apply: the top of the file's, then [drill]'s, then its own.
std::vector<Setting> SettingsFor(const SettingsFile &file, std::string_view command);

// Whether a flag's setting turns it on ("yes"); a value's setting always does.
bool SettingIsOn(const Setting &setting);

// Where a setting came from, for messages: "FILE, line N".
std::string SettingPlace(const std::string &path, int line);

// text with key set to value for every command (or, given a section, the
// commands it is for), every other line and its comments kept: the last
// line that sets key at the top of the file (in the section) is changed
// (its comment kept), or a new line is added after the last setting there
// (at the top before the first section when there is none; after the
// section's first line, or in a section added at the end). Throws
// SettingRefused for a key no command (of the section) takes, one that is
// the command line's alone, or a flag's value that is not yes or no.
std::string WithSetting(std::string_view text, const std::string &path, std::string key,
                        const std::string &value, const CommandTable &commands,
                        const std::string &section = "");

} // namespace tonvera::settings
