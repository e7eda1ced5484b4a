#pragma once

// The learner's remembered settings: $XDG_CONFIG_HOME/tonvera/tonvera-cli.conf
// (~/.config/... by default), lines of "key = value" giving any long
// option's default ("wpm = 22", a flag as "qrn = yes"), for every command or,
// after a "[train]" line, for that command alone; "#" and ";" start a
// comment. The settings come before the command line's options, and a later
// option overrides an earlier one, so the command line wins.

#include "Options.h"

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tonvera::cli {

struct Setting {
    std::string key;
    std::string value;   // a flag's is "yes" or "no" as written
    std::string section; // the command, or empty for all
    int line = 0;
};

struct Profile {
    std::string path;
    std::vector<Setting> settings; // in the file's order
};

// The file's path; empty when neither XDG_CONFIG_HOME nor HOME says where.
std::string ProfilePath();

// Reads and checks the file at path; an absent file holds no settings.
// Throws UsageError naming the file and line of a bad line, FileError when
// it cannot be read.
Profile ReadProfile(const std::string &path);

// The settings that ParsedArgs puts before the command line's from now on:
// those of profile for command. Without a call, none.
void UseProfile(const Profile &profile, std::string_view command);

// The whole profile last given to UseProfile.
const Profile &LoadedProfile();

// Applies the settings in use whose key is among known, in order.
void ApplyProfile(std::span<const KnownOption> known,
                  const std::function<void(const KnownOption &, const Setting &)> &apply);

// Whether a flag's setting turns it on ("yes"); a value's setting always does.
bool SettingIsOn(const Setting &setting);

// The options whose values the latest ParsedArgs took from the file, with
// their lines.
void NoteFileSettings(std::map<std::string, int, std::less<>> lines);

// A refusal of an option's value, with the file's line added when the value
// came from the file: "--wpm 'x': not ... (FILE, line 3)".
std::string WithSettingPlace(const std::string &message);

// Where the setting of an option came from, for messages: "FILE, line N".
std::string SettingPlace(const std::string &path, int line);

// Sets key to value in the file at path, keeping every other line and its
// comments: the last line that sets key for all commands is changed, or a
// new one is added after the last setting for all commands (before the
// first command's section when there is none). The file is
// replaced whole, atomically. Throws UsageError for an unknown key or a bad
// value of a flag, FileError.
void SetInProfile(const std::string &path, std::string key, const std::string &value);

// The options of command, or of every command for an empty one; nothing
// for an unknown command.
std::vector<KnownOption> OptionsOf(std::string_view command);

} // namespace tonvera::cli
