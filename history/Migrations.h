#pragma once

// The history's schema, as the steps that build it: step N takes a file of
// user_version N to N + 1. Steps are only ever added at the end; a released
// step is never changed, so every file reaches the same schema.

#include <span>

namespace tonvera {

std::span<const char *const> HistoryMigrations();

} // namespace tonvera
