#pragma once

// What every drill of tonvera-cli drill does around its session: its
// options parsed, help or version answered, Ctrl-C made to stop the sound
// and keep nothing, the sound sent to the system's output, and the summary
// shown before the lesson is kept.

#include "DrillSound.h"
#include "Options.h"

#include "DrillAnswers.h"
#include "History.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tonvera::cli {

// Runs drill with the arguments parsed by options; returns the exit status.
int RunDrillCommand(const char *command, const std::vector<KnownOption> &options,
                    const std::function<std::string()> &help,
                    const std::function<void(const ParsedArgs &)> &drill,
                    std::span<char *const> argv, const settings::SettingsFile &file);

// Throws UsageError for a positional argument: a drill reads no file.
void RefuseFiles(const ParsedArgs &args);

// Shows summary (its lines) on standard output after a blank line, then keeps lesson in history: a
// history that fails now loses no summary. Throws std::runtime_error when the summary cannot be
// shown, and HistoryError.
void ShowThenKeep(const std::string &summary, History &history, const Lesson &lesson);

} // namespace tonvera::cli
