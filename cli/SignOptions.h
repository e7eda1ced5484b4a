#pragma once

// The options that choose a lesson's signs and make it reproducible, shared
// by groups and train: --kind, --koch (with --latin), --chars and --seed.

#include "Options.h"
#include "TextEncoding.h"

#include "SignTables.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tonvera::cli {

// The signs chosen, as Windows-1251 bytes, each once; --kind digits when
// none of the three is given. --chars is read in charsEncoding; with
// --signs, --koch follows the order with punctuation and --chars may name
// punctuation. Throws UsageError.
std::string SignsOption(const ParsedArgs &args, TextEncoding charsEncoding);

// --signs itu|ru: punctuation and procedure signs, the full stop and comma
// international or Russian; the window's signs alone when absent. Throws
// UsageError.
SignTable SignTableOption(const ParsedArgs &args);
// The "Signs:" section of render's, play's and train's help, in English:
// each shows it through _().
extern const char *const kSignTableHelp;
// The same for decode, which reads the signs rather than keying them.
extern const char *const kSignTableReadHelp;

// --seed, when given. Throws UsageError.
std::optional<std::uint64_t> SeedOption(const ParsedArgs &args);

} // namespace tonvera::cli
