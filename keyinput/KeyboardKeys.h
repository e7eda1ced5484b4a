#pragma once

// The keyboard as a key: which keys are the dit paddle, the dah paddle and
// the straight key, by the names X gives them (Control_L, bracketleft,
// space, a). Key adapters that show up as a keyboard send Left and Right
// Ctrl; [ and ] are the other common pair.

#include "Keyer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera::keyinput {

using Keysym = std::uint32_t;

struct KeyboardKeys {
    std::vector<Keysym> dit{0xffe3, 0x5b}; // Control_L, bracketleft
    std::vector<Keysym> dah{0xffe4, 0x5d}; // Control_R, bracketright
    std::vector<Keysym> straight{0x20};    // space
};

// The keysym of a key's name, letters and digits as themselves, the other
// names as X spells them, case aside; nothing for a name it does not know.
std::optional<Keysym> KeysymNamed(std::string_view name);
// The keys of a list of names, blank or comma between them; nothing when
// one is no key's name or the list is empty.
std::optional<std::vector<Keysym>> KeysNamed(std::string_view names);

// The contact the key is, if any: the dit paddle's first, then the dah's.
std::optional<keyer::Contact> ContactOfKey(const KeyboardKeys &keys, Keysym key);

} // namespace tonvera::keyinput
