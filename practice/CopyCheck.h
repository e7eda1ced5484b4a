#pragma once

// How well a learner copied a practice text, judged sign by sign as it was
// heard. The sent text counts only the signs that were keyed (characters
// without a Morse code are skipped as the keyer skips them); the copy counts
// every character that names a sign, small letters (Latin and Cyrillic) as
// capitals. Two characters are the same sign when they have the same code,
// so a Cyrillic lesson copied on a Latin keyboard is right. Blanks are
// ignored: the two sequences of signs are aligned at least cost (a wrong,
// missing or extra sign costs 1), and the result is then grouped by the
// sent groups for the report, so a misplaced blank costs nothing.

#include "SignAlignment.h"
#include "SignTables.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

// One sign of an aligned pair, in order: the sent sign and what was copied
// for it. Kind Missing has no copied sign, Extra no sent one.
struct SignMark {
    enum Kind { Right, Wrong, Missing, Extra } kind;
    char sent;
    char copied;
};

// A sent group and what was copied for it; a copied group that matched no
// sent sign at all stands alone with an empty sent.
struct AlignedGroup {
    std::string sent;   // the keyed signs, as sent
    std::string copied; // the signs copied for them, small letters as capitals
    int errors = 0;
    std::vector<SignMark> marks;
};

struct Confusion {
    char sent;
    char copied; // '\0': missed
    int count;
};

// How often one sign was sent and how often it was not copied right.
struct SignScore {
    char sign;
    int sent = 0;
    int wrong = 0;
};

struct CopyCheck {
    std::vector<AlignedGroup> groups; // in the order of both texts
    int sentGroups = 0;
    int signs = 0;         // signs sent
    int errors = 0;        // the edit distance
    double accuracy = 100; // percent: 100 * (1 - errors / signs), at least 0
    bool exact = true;     // false: the copy is too far off for the least cost
    // Signs missed or taken for others (of another code), most frequent first.
    std::vector<Confusion> confusions;
    std::vector<SignScore> scores; // each sign sent, by its byte
};

// The sign's Morse code as a number (a leading 1, then 0 for a dot and 1 for
// a dash), or 0 when the character is no sign of table. Small letters count
// as capitals when copied is set.
std::uint8_t SignCode(char c, bool copied = false, SignTable table = SignTable::Window);

// sent and copied are Windows-1251 texts, their signs those of table. With
// punctuation a procedure sign is one sign, judged by its code: for a sent
// <AR>, a copied <AR>, + (the same code) or AR written as a word of its own
// are all right; such a sign is shown as the character of its code (+ = ()
// or else as "<". Throws AlignmentTooLarge when the two differ too much in length to
// be aligned within bounded memory.
CopyCheck CheckCopy(std::string_view sent, std::string_view copied,
                    SignTable table = SignTable::Window);

} // namespace tonvera
