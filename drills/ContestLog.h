#pragma once

// A contest run's log as a Cabrillo 3.0 file, for the field's log checkers
// and viewers: one QSO line for each contact logged, in the order logged,
// with the report and serial number the operator sent (the contact's number;
// with the CQ zone exchange, the operator's zone) and the call and exchange
// as logged.

#include "Contest.h"

#include <ctime>
#include <string>
#include <vector>

namespace tonvera {

// startedUtc: when the run began (each contact's time is atS after it);
// myCall the operator's call, myZone its CQ zone.
std::string CabrilloLog(const std::vector<Contact> &contacts, ContestExchange exchange,
                        std::time_t startedUtc, const std::string &myCall, int myZone = 16);

} // namespace tonvera
