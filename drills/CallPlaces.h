#pragma once

// Where a call is, as a contest counts it: its country (the prefix its
// contest list files it under), continent and CQ zone, from its prefix and
// call area, for the countries whose calls the drills make.

#include <string>
#include <string_view>

namespace tonvera {

enum class Continent { Europe, Asia, Africa, NorthAmerica, SouthAmerica, Oceania };

struct CallPlace {
    std::string country; // "DL", "UA" (European Russia), "UA2", "UA9" (Asiatic Russia)
    Continent continent = Continent::Europe;
    int cqZone = 0;
    bool operator==(const CallPlace &) const = default;
};

// Russia's areas by the call's digit and, where an area spans zones or
// continents (8, 9 and 0), the first letter after it; the United States,
// Canada and Australia by the call area's zone. A prefix of none of them is
// a country of its own in Europe, in the zone of central Europe (15).
CallPlace PlaceOf(std::string_view call);

// Where the operator is: the place of myCall, European Russia when empty.
CallPlace HomeOf(std::string_view myCall);

} // namespace tonvera
