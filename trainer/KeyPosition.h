#pragma once

// The keysym a key gives in the US layout, by its keycode: where a
// learner's layout is another (Russian, say), [ and ] are still the keys
// that are [ and ] in the US layout, as the settings name them.

#include "KeyboardKeys.h"

#include <cstdint>
#include <optional>

namespace tonvera::trainer {

// Nothing for a keycode no key has, or without the system's keyboard
// descriptions to read the layout from.
std::optional<keyinput::Keysym> UsLayoutKeysym(std::uint32_t keycode);

} // namespace tonvera::trainer
