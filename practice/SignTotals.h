#pragma once

// Each sign's counts over lessons, a Latin and a Cyrillic letter of one
// code taken as the one sign they are on the air.

#include "AdaptiveDraw.h"

#include <span>
#include <string>
#include <vector>

namespace tonvera {

struct SignTotal {
    std::string signs; // Windows-1251: every letter of the code met, in order met
    int sent = 0;
    int wrong = 0;
    double accuracy = 100; // percent of sent copied right; 100 when never sent
};

// The records of one code summed, weakest first (ties in the order of the
// codes).
std::vector<SignTotal> TotalsByCode(std::span<const SignRecord> records);

} // namespace tonvera
