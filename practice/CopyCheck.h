#pragma once

// How well a learner copied a practice text. Both texts are split into
// groups at blanks and line breaks, Latin small letters folded to capitals;
// the copied groups are aligned to the sent ones so that a missed or an
// extra group does not shift every group after it (the alignment of least
// total cost, where a missed or an extra group costs its length and two
// aligned groups their edit distance: a wrong, missing or extra sign costs 1).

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

struct AlignedGroup {
    std::string sent;   // empty for an extra copied group
    std::string copied; // empty for a missed group
    int errors = 0;
    std::vector<SignMark> marks;
};

struct Confusion {
    char sent;
    char copied; // '\0': missed
    int count;
};

struct CopyCheck {
    std::vector<AlignedGroup> groups; // in the order of both texts
    int sentGroups = 0;
    int signs = 0; // signs sent
    int errors = 0;
    double accuracy = 100; // percent: 1 - errors / signs, at least 0
    // Signs missed or taken for others, most frequent first.
    std::vector<Confusion> confusions;
};

// sent and copied are Windows-1251 texts.
CopyCheck CheckCopy(std::string_view sent, std::string_view copied);

} // namespace tonvera
