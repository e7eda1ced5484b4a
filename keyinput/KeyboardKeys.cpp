#include "KeyboardKeys.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace tonvera::keyinput {

namespace {

// The keys of the main block a learner or an adapter would key with, by
// their X names and keysyms; letters and digits are their own.
constexpr std::pair<std::string_view, Keysym> kNamed[] = {
    {"space", 0x20},       {"apostrophe", 0x27},  {"comma", 0x2c},        {"minus", 0x2d},
    {"period", 0x2e},      {"slash", 0x2f},       {"semicolon", 0x3b},    {"equal", 0x3d},
    {"bracketleft", 0x5b}, {"backslash", 0x5c},   {"bracketright", 0x5d}, {"grave", 0x60},
    {"Tab", 0xff09},       {"Return", 0xff0d},    {"Shift_L", 0xffe1},    {"Shift_R", 0xffe2},
    {"Control_L", 0xffe3}, {"Control_R", 0xffe4}, {"Caps_Lock", 0xffe5},  {"Alt_L", 0xffe9},
    {"Alt_R", 0xffea},     {"Super_L", 0xffeb},   {"Super_R", 0xffec},    {"Menu", 0xff67},
    {"Left", 0xff51},      {"Up", 0xff52},        {"Right", 0xff53},      {"Down", 0xff54},
};

bool SameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::optional<Keysym> KeysymNamed(std::string_view name)
{
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return Keysym(std::tolower(static_cast<unsigned char>(name[0])));
    for (const auto &[known, keysym] : kNamed)
        if (SameName(known, name))
            return keysym;
    return std::nullopt;
}

std::optional<std::vector<Keysym>> KeysNamed(std::string_view names)
{
    std::vector<Keysym> keys;
    for (std::size_t at = 0; at < names.size();) {
        const std::size_t end = std::min(names.find_first_of(" ,", at), names.size());
        if (end > at) {
            const std::optional<Keysym> key = KeysymNamed(names.substr(at, end - at));
            if (!key)
                return std::nullopt;
            keys.push_back(*key);
        }
        at = end + 1;
    }
    if (keys.empty())
        return std::nullopt;
    return keys;
}

std::optional<keyer::Contact> ContactOfKey(const KeyboardKeys &keys, Keysym key)
{
    const std::array<std::pair<const std::vector<Keysym> *, keyer::Contact>, 3> roles{{
        {&keys.dit, keyer::Contact::Dit},
        {&keys.dah, keyer::Contact::Dah},
        {&keys.straight, keyer::Contact::Straight},
    }};
    for (const auto &[list, contact] : roles)
        if (std::find(list->begin(), list->end(), key) != list->end())
            return contact;
    return std::nullopt;
}

} // namespace tonvera::keyinput
