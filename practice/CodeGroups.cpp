#include "CodeGroups.h"

#include <chrono>

namespace tonvera {

namespace {

constexpr std::string_view kDigits = "0123456789";
// W stands before V, as in the Cyrillic order of their patterns (В, Ж).
constexpr std::string_view kLatin = "ABCDEFGHIJKLMNOPQRSTUWVXYZ";
// А..Я without Ё and Ъ, Ь before Ы.
constexpr std::string_view kCyrillic =
    "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE"
    "\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDC\xDB\xDD\xDE\xDF";
// The mixed sets put the digits after the letters, 1 to 9, then 0.
constexpr std::string_view kLatinAndDigits = "ABCDEFGHIJKLMNOPQRSTUWVXYZ1234567890";
constexpr std::string_view kCyrillicAndDigits =
    "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE"
    "\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDC\xDB\xDD\xDE\xDF"
    "1234567890";

constexpr std::string_view kGroupSeparator = "  ";

} // namespace

std::string_view SignSet(int kind, bool latin)
{
    switch (kind) {
    case kDigitsOnly:
        return kDigits;
    case kLettersOnly:
        return latin ? kLatin : kCyrillic;
    case kDigitsAndLetters:
        return latin ? kLatinAndDigits : kCyrillicAndDigits;
    default:
        return {};
    }
}

std::string BuildCodeGroups(int kind, bool latin, int groups, int signsPerGroup,
                            const RandomIndex &drawIndex)
{
    return BuildCodeGroupsFrom(SignSet(kind, latin), groups, signsPerGroup, drawIndex);
}

std::string BuildCodeGroupsFrom(std::string_view signs, int groups, int signsPerGroup,
                                const RandomIndex &drawIndex)
{
    std::string text;
    if (signs.empty())
        return text;
    for (int group = 0; group < groups; ++group) {
        for (int sign = 0; sign < signsPerGroup; ++sign)
            text += signs[static_cast<std::size_t>(drawIndex(static_cast<int>(signs.size())))];
        text += kGroupSeparator;
    }
    return text;
}

RandomSource::RandomSource()
    : RandomSource(static_cast<std::uint64_t>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count()))
{
}

RandomSource::RandomSource(std::uint64_t seed) : engine_(seed) {}

int RandomSource::operator()(int n)
{
    // Rejection sampling on the engine's raw output, whose sequence the C++
    // standard fixes: the outputs below 2^64 mod n are drawn again, so every
    // index is equally likely and a seed gives the same text with any
    // standard library (uniform_int_distribution is left to each library).
    const auto range = static_cast<std::uint64_t>(n);
    const std::uint64_t rejectBelow = (0 - range) % range;
    std::uint64_t raw = engine_();
    while (raw < rejectBelow)
        raw = engine_();
    return static_cast<int>(raw % range);
}

} // namespace tonvera
