#include "Callsigns.h"

#include <array>
#include <string_view>

namespace tonvera {

namespace {

template <typename Array> const auto &Pick(const Array &items, const RandomIndex &drawIndex)
{
    return items[std::size_t(drawIndex(int(items.size())))];
}

// Russia's blocks (RA-RZ, UA-UI) and the call areas that use them: 1
// north-west, 2 Kaliningrad, 3 centre, 4 Volga, 6 south, 7 North Caucasus,
// 8 and 9 Urals and Siberia, 0 the Far East.
constexpr std::array<std::string_view, 19> kRussianPrefixes = {
    "R",  "RA", "RC", "RD", "RG", "RK", "RM", "RN", "RT", "RU",
    "RV", "RW", "RX", "RZ", "UA", "UB", "UC", "UD", "UI",
};
constexpr std::string_view kRussianAreas = "1234678900";

// Other countries' usual prefixes, each followed by a call-area digit
// (S5 and 9A as much as DL: S51ABC, 9A2XY).
constexpr std::array<std::string_view, 48> kForeignPrefixes = {
    "DL", "DJ", "DK", "F",  "G",  "M",  "I",  "IK", "IZ", "EA", "OH", "SM", "OK", "OM", "SP", "SQ",
    "HA", "YO", "LZ", "YU", "9A", "S5", "OE", "HB", "ON", "PA", "OZ", "LA", "ES", "YL", "LY", "UR",
    "UT", "EW", "UN", "4X", "JA", "K",  "W",  "N",  "AA", "VE", "VK", "ZL", "PY", "LU", "EI", "4L",
};

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::string DrawPrefixWithArea(const RandomIndex &drawIndex)
{
    // Two calls in three are Russian: a lesson for Russian learners.
    if (drawIndex(3) < 2) {
        std::string call(Pick(kRussianPrefixes, drawIndex));
        return call.append(1, Pick(kRussianAreas, drawIndex));
    }
    const std::string_view prefix = Pick(kForeignPrefixes, drawIndex);
    std::string call(prefix);
    return call.append(1, char('0' + drawIndex(10)));
}

} // namespace

std::string DrawCallsign(const RandomIndex &drawIndex, bool slashes)
{
    std::string call = DrawPrefixWithArea(drawIndex);
    // Suffixes of two and three letters are the most common, one rare.
    const int letters = 1 + (drawIndex(10) == 0 ? 0 : 1 + drawIndex(2));
    for (int i = 0; i < letters; ++i)
        call += Pick(kLetters, drawIndex);
    if (!slashes)
        return call;
    switch (drawIndex(20)) {
    case 0:
    case 1:
        return call.append("/P");
    case 2:
        return call.append("/M");
    case 3:
        return call.append("/QRP");
    case 4:
    case 5: { // abroad, or in another Russian call area: R3/DL1ABC, DL/UA3XYZ
        std::string portable;
        if (drawIndex(2) == 0)
            portable.append(1, 'R').append(1, Pick(kRussianAreas, drawIndex));
        else
            portable.append(Pick(kForeignPrefixes, drawIndex));
        return portable.append(1, '/').append(call);
    }
    default:
        return call;
    }
}

NextGroup CallsignGroups(bool slashes)
{
    return [slashes](const RandomIndex &drawIndex) { return DrawCallsign(drawIndex, slashes); };
}

} // namespace tonvera
