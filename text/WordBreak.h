#pragma once

// Blanks, tabs and line breaks part words alike: in a lesson's keying, its
// count of words on a speed ramp, the check of a copy and a word list.

namespace tonvera {

constexpr bool IsWordBreak(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace tonvera
