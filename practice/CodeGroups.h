#pragma once

// Practice texts of random code groups: G groups of S signs, each group
// followed by two blanks, drawn from one of five sign sets.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>

namespace tonvera {

enum TextKind : int { kDigitsOnly = 0, kLettersOnly = 1, kDigitsAndLetters = 2 };

// The signs the kind draws from, as Windows-1251 bytes in drawing order;
// empty for a kind outside 0..2. latin matters only for kinds with letters.
std::string_view SignSet(int kind, bool latin);

// Returns a uniformly drawn integer in 0..n-1.
using RandomIndex = std::function<int(int n)>;

// One draw per sign, in the order of the signs. Counts below 1 draw nothing:
// groups < 1 gives an empty text, signsPerGroup < 1 the separators alone.
std::string BuildCodeGroups(int kind, bool latin, int groups, int signsPerGroup,
                            const RandomIndex &drawIndex);

// The same from a set of signs of the caller's (a Koch lesson, chosen signs).
std::string BuildCodeGroupsFrom(std::string_view signs, int groups, int signsPerGroup,
                                const RandomIndex &drawIndex);

// The production source: a Mersenne Twister seeded once, with unbiased
// draws that are the same with every standard library. Seeded from the
// high-resolution clock unless a seed is given.
class RandomSource {
public:
    RandomSource();
    explicit RandomSource(std::uint64_t seed);

    int operator()(int n);

private:
    std::mt19937_64 engine_;
};

} // namespace tonvera
