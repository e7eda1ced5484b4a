#pragma once

// The options that choose a lesson's signs and make it reproducible, shared
// by groups and train: --kind, --koch (with --latin), --chars and --seed.

#include "Options.h"
#include "TextEncoding.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tonvera::cli {

// The signs chosen, as Windows-1251 bytes, each once; --kind digits when
// none of the three is given. --chars is read in charsEncoding. Throws
// UsageError.
std::string SignsOption(const ParsedArgs &args, TextEncoding charsEncoding);

// --seed, when given. Throws UsageError.
std::optional<std::uint64_t> SeedOption(const ParsedArgs &args);

} // namespace tonvera::cli
