#pragma once

// The keyer's modes, by the names the settings file and the command line
// use for them.

#include <optional>
#include <span>
#include <string_view>

namespace tonvera::keyer {

enum class KeyerMode {
    Straight,  // any contact keys directly
    Bug,       // the dit paddle makes dits, the dah paddle keys by hand
    Single,    // the paddle closed first holds, no memory
    Ultimatic, // the paddle closed last holds, with memory
    IambicA,   // squeezes alternate; the other paddle's closing is remembered
    IambicB,   // as A, but the other paddle being closed at all is remembered
};

std::string_view KeyerModeName(KeyerMode mode);
std::optional<KeyerMode> KeyerModeNamed(std::string_view name);
// Every mode, in the order of the list above.
std::span<const KeyerMode> KeyerModes();

} // namespace tonvera::keyer
