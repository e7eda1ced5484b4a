#pragma once

// Whole contacts as they are sent on the air: a CQ, the answer, the
// exchange of report, name, town, rig and weather, 73 and <SK>, made from
// templates with drawn callsigns, names, towns and reports. In English
// abbreviations, or in Russian as Russian stations send it in Cyrillic.

#include "CodeGroups.h"

#include <string>

namespace tonvera {

enum class QsoLanguage { English, Russian };

// One contact as one line of Windows-1251 text, its overs two blanks apart.
// With signs, it has "=", "?", "/" and <AR>, <SK>; without, those are left
// out and a procedure sign is its letters, so that everything is keyed.
std::string BuildQso(QsoLanguage language, bool signs, const RandomIndex &drawIndex);

} // namespace tonvera
