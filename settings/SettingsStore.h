#pragma once

// The settings file on the disk, shared by every program of Tonvera that
// reads or changes it, several at once: a change is read, made and written
// under a lock, so none is lost; the file is replaced whole, so a reader
// sees the old file or the new one.

#include "SettingsFile.h"

#include <functional>
#include <string>

namespace tonvera::settings {

// The file at path, checked. An absent file holds no settings, and so does
// one behind a folder this user may not search (another user's HOME, as
// under sudo -u). Throws SettingRefused for a bad line or a file larger
// than kMaxSettingsFileBytes, FileError when it cannot be read.
SettingsFile ReadSettingsFile(const std::string &path, const CommandTable &commands);

// Refuses the file as changed (throws) before it is written.
using SettingsCheck = std::function<void(const SettingsFile &changed)>;

// Sets key to value in the file at path as WithSetting does, creating the
// file and its folders when missing. Under a lock on ".NAME.lock" beside
// the file (flock, which every writer takes), the file is read, changed,
// checked and replaced; the temporary files of writers killed earlier are
// removed. Through a symlink, the file it names is replaced and the link
// stays. Throws SettingRefused for a refused setting (nothing is then
// written), what check throws, FileError when the file cannot be read or
// written or was made read-only (it is then as it was), or when the setting
// is in the file but its folder could not be synced (the message says so).
// Given a section, key is set there.
void SetInSettingsFile(const std::string &path, const std::string &key, const std::string &value,
                       const CommandTable &commands, const SettingsCheck &check,
                       const std::string &section = "");

} // namespace tonvera::settings
