#include "KeyerMode.h"

#include <array>

namespace tonvera::keyer {

namespace {

constexpr std::array kModes{KeyerMode::Straight,  KeyerMode::Bug,     KeyerMode::Single,
                            KeyerMode::Ultimatic, KeyerMode::IambicA, KeyerMode::IambicB};
constexpr std::array<std::string_view, kModes.size()> kNames{"straight",  "bug",      "single",
                                                             "ultimatic", "iambic-a", "iambic-b"};

} // namespace

std::string_view KeyerModeName(KeyerMode mode)
{
    return kNames[std::size_t(mode)];
}

std::optional<KeyerMode> KeyerModeNamed(std::string_view name)
{
    for (std::size_t i = 0; i < kModes.size(); ++i)
        if (kNames[i] == name)
            return kModes[i];
    return std::nullopt;
}

std::span<const KeyerMode> KeyerModes()
{
    return kModes;
}

} // namespace tonvera::keyer
