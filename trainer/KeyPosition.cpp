#include "KeyPosition.h"

#include <xkbcommon/xkbcommon.h>

#include <memory>

namespace tonvera::trainer {

namespace {

struct KeymapFree {
    void operator()(xkb_keymap *keymap) const { xkb_keymap_unref(keymap); }
};

// The US layout, compiled once from the system's keyboard descriptions.
xkb_keymap *UsKeymap()
{
    static const std::unique_ptr<xkb_keymap, KeymapFree> keymap = [] {
        xkb_context *context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        if (!context)
            return std::unique_ptr<xkb_keymap, KeymapFree>();
        const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
        std::unique_ptr<xkb_keymap, KeymapFree> compiled(
            xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
        xkb_context_unref(context); // the keymap holds its own reference
        return compiled;
    }();
    return keymap.get();
}

} // namespace

std::optional<keyinput::Keysym> UsLayoutKeysym(std::uint32_t keycode)
{
    xkb_keymap *keymap = UsKeymap();
    if (!keymap || keycode == 0)
        return std::nullopt;
    const xkb_keysym_t *keysyms = nullptr;
    if (xkb_keymap_key_get_syms_by_level(keymap, keycode, 0, 0, &keysyms) < 1)
        return std::nullopt;
    return keyinput::Keysym(keysyms[0]);
}

} // namespace tonvera::trainer
