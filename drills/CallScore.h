#pragma once

// A callsign drill's points for one call: more for a faster speed and a
// longer call, fewer for each letter wrong, half after a replay.

#include <string_view>

namespace tonvera {

// The fewest letters to add, remove or change to turn answer into call.
int LettersWrong(std::string_view answer, std::string_view call);

// WPM x (letters of the call - 2 x letters wrong), never below 0, halved
// (rounded down) when the call was replayed.
int CallPoints(int wpm, int callLetters, int lettersWrong, bool replayed);

} // namespace tonvera
