#include "CallPlaces.h"

#include <array>

namespace tonvera {

namespace {

struct Country {
    std::string_view prefixes; // each followed by a blank
    std::string_view country;
    Continent continent;
    // The zone, or one for each call area 0 to 9 (two digits each).
    std::string_view zones;
};

using enum Continent;

constexpr std::array<Country, 38> kCountries = {{
    {"DL DJ DK ", "DL", Europe, "14"},
    {"F ", "F", Europe, "14"},
    {"G M ", "G", Europe, "14"},
    {"I IK IZ ", "I", Europe, "15"},
    {"EA ", "EA", Europe, "14"},
    {"OH ", "OH", Europe, "15"},
    {"SM ", "SM", Europe, "14"},
    {"OK ", "OK", Europe, "15"},
    {"OM ", "OM", Europe, "15"},
    {"SP SQ ", "SP", Europe, "15"},
    {"HA ", "HA", Europe, "15"},
    {"YO ", "YO", Europe, "20"},
    {"LZ ", "LZ", Europe, "20"},
    {"YU ", "YU", Europe, "15"},
    {"9A ", "9A", Europe, "15"},
    {"S5 ", "S5", Europe, "15"},
    {"OE ", "OE", Europe, "15"},
    {"HB ", "HB", Europe, "14"},
    {"ON ", "ON", Europe, "14"},
    {"PA ", "PA", Europe, "14"},
    {"OZ ", "OZ", Europe, "14"},
    {"LA ", "LA", Europe, "14"},
    {"ES ", "ES", Europe, "15"},
    {"YL ", "YL", Europe, "15"},
    {"LY ", "LY", Europe, "15"},
    {"UR UT ", "UR", Europe, "16"},
    {"EW ", "EW", Europe, "16"},
    {"EI ", "EI", Europe, "14"},
    {"UN ", "UN", Asia, "17"},
    {"4X ", "4X", Asia, "20"},
    {"4L ", "4L", Asia, "21"},
    {"JA ", "JA", Asia, "25"},
    // W1-W4 the east, W5, W8, W9 and W0 the middle, W6 and W7 the west.
    {"K W N AA ", "K", NorthAmerica, "04050505050403030404"},
    // VE1 the Maritimes, VE2 Quebec, VE3-VE6 Ontario to Alberta, VE7
    // British Columbia, VE8 the North.
    {"VE ", "VE", NorthAmerica, "05050204040404030105"},
    // VK6 and VK8 the west, the rest the east.
    {"VK ", "VK", Oceania, "30303030303029302930"},
    {"ZL ", "ZL", Oceania, "32"},
    {"PY ", "PY", SouthAmerica, "11"},
    {"LU ", "LU", SouthAmerica, "13"},
}};

// The call before its area's digit: the last digit with only letters
// after it ("S5" of S51ABC, "DL" of DL1ABC).
std::string Prefix(std::string_view call)
{
    const std::size_t digit = call.find_last_of("0123456789");
    return std::string(
        call.substr(0, digit == std::string_view::npos || digit == 0 ? call.size() : digit));
}

int Zone(std::string_view zones, std::string_view call)
{
    std::size_t at = 0;
    if (zones.size() > 2) {
        const std::size_t digit = call.find_last_of("0123456789");
        at = digit == std::string_view::npos ? 0 : std::size_t(call[digit] - '0') * 2;
    }
    return (zones[at] - '0') * 10 + (zones[at + 1] - '0');
}

bool IsRussian(std::string_view call)
{
    return call.starts_with('R') ||
           (call.size() > 1 && call[0] == 'U' && call[1] >= 'A' && call[1] <= 'I');
}

// Areas 8 and 9 share their letters (the Urals and western Siberia 17,
// Novosibirsk, Tomsk, Kemerovo and Altai 18, Bashkortostan and Orenburg 16,
// Perm and Komi in Europe); area 0's are the east (Krasnoyarsk, Irkutsk,
// Buryatia, Chita 18; Tuva 23; the Far East 19).
CallPlace RussianPlace(std::string_view call)
{
    const std::size_t digitAt = call.find_first_of("0123456789");
    const char digit = digitAt == std::string_view::npos ? '3' : call[digitAt];
    const char letter = digitAt + 1 < call.size() ? call[digitAt + 1] : ' ';
    const auto in = [letter](std::string_view letters) {
        return letters.find(letter) != std::string_view::npos;
    };
    if (digit == '2')
        return {"UA2", Europe, 15};
    if (digit == '8' || digit == '9') {
        if (in("FGX"))
            return {"UA", Europe, 17};
        return {"UA9", Asia, in("HIOPUVYZ") ? 18 : in("STW") ? 16 : 17};
    }
    if (digit == '0')
        return {"UA9", Asia, letter == 'Y' ? 23 : in("ABHOSTUVW") ? 18 : 19};
    return {"UA", Europe, 16};
}

} // namespace

CallPlace PlaceOf(std::string_view call)
{
    if (IsRussian(call))
        return RussianPlace(call);
    const std::string prefix = Prefix(call);
    // Spain's islands and towns in Africa: the Canaries (EA8), Ceuta and
    // Melilla (EA9).
    if (prefix == "EA" && call.size() > 2 && (call[2] == '8' || call[2] == '9'))
        return {std::string(call.substr(0, 3)), Africa, 33};
    const std::string key = prefix + " ";
    for (const Country &row : kCountries)
        for (std::size_t at = 0; (at = row.prefixes.find(key, at)) != std::string_view::npos; ++at)
            if (at == 0 || row.prefixes[at - 1] == ' ')
                return {std::string(row.country), row.continent, Zone(row.zones, call)};
    return {prefix, Europe, 15};
}

CallPlace HomeOf(std::string_view myCall)
{
    return myCall.empty() ? CallPlace{"UA", Europe, 16} : PlaceOf(myCall);
}

} // namespace tonvera
