#pragma once

// What check shows of a checked copy: a report for people in their language
// and the terminal's encoding, and the same as JSON for scripts (English,
// UTF-8).

#include "CopyCheck.h"

#include <string>

namespace tonvera {

// Each sent group beside what was copied with the wrong signs marked, the
// totals and the signs most often missed or confused.
std::string Report(const CopyCheck &check);

// Each group as a screen reader reads it, a line a group: the sent group,
// the copy marked as Report marks it and each mark in words ("group 1,
// PARIS: copied PA[X]IS: R copied as X"). Without colours or columns, which
// a reader does not pass on.
std::string MarksInWords(const CopyCheck &check);

// "groups 10, signs sent 50, errors 2, accuracy 96.0%", in the user's
// language, without a line break.
std::string Totals(const CopyCheck &check);

// One JSON object in UTF-8, ending with a line break.
std::string Json(const CopyCheck &check);

// "73.3", in the C form whatever the locale (see CDecimal).
std::string OneDecimal(double value);

} // namespace tonvera
