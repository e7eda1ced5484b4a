#pragma once

// Plausible amateur callsigns, made by the rules of the ITU's prefix
// allocations: a prefix of the country (Russia's R and UA to UI with the
// call area's digit, other countries' usual prefixes), a digit, and a
// suffix of one to three letters; now and then operating abroad or on the
// move (R3/DL1ABC, UA9XYZ/P, /M, /QRP) when slashes can be keyed.

#include "CodeGroups.h"
#include "LessonBuilder.h"

#include <string>

namespace tonvera {

// One callsign in Latin capitals and digits (and "/" when slashes is set).
std::string DrawCallsign(const RandomIndex &drawIndex, bool slashes);

// Each group one callsign.
NextGroup CallsignGroups(bool slashes);

} // namespace tonvera
