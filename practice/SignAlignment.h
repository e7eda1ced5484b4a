#pragma once

// The cheapest way to turn one sequence of signs into another (edit
// distance: a wrong, missing or extra sign costs 1), for aligning what a
// learner copied with what was sent. Signs are compared as small integers,
// so letters of one Morse code can count as one sign.
//
// The work is kept to a band around the diagonal: a path with D edits never
// leaves the diagonals within D of it, so a band of that width gives the
// exact result. The band starts narrow and widens once to the distance
// found; it never holds more than a fixed number of cells (time and memory
// are bounded whatever the input), and where the exact width would exceed
// that, the alignment is the cheapest one within the widest band allowed.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace tonvera {

enum class AlignStep : std::uint8_t {
    Match,   // one sign of each, the same
    Wrong,   // one sign of each, different
    Missing, // a sent sign with nothing copied for it
    Extra,   // a copied sign with nothing sent for it
};

struct SignAlignment {
    std::vector<AlignStep> steps; // in order of both sequences
    int distance = 0;             // the steps that are not Match
    bool exact = true;            // false: the best within the widest band
};

// The two sequences differ so much in length that no band that fits the
// limit joins their ends, or the sent one is so long that its rows alone
// exceed it (TooLong), whatever was copied.
// The counts are kept apart so that a program can say it in its own words.
class AlignmentTooLarge : public std::runtime_error {
public:
    AlignmentTooLarge(std::size_t sent, std::size_t copied, std::size_t longest);
    std::size_t Sent() const { return sent_; }
    std::size_t Copied() const { return copied_; }
    // The most signs sent that can be aligned, with a copy of their length.
    std::size_t Longest() const { return longest_; }
    bool TooLong() const { return sent_ > longest_; }

private:
    std::size_t sent_, copied_, longest_;
};

// 32 MiB of two-bit choices: an hour's lesson copied as noise takes about a
// fifth of a second.
inline constexpr std::size_t kMaxAlignmentCells = std::size_t(1) << 27;

// Throws AlignmentTooLarge.
SignAlignment AlignSigns(std::span<const std::uint8_t> sent, std::span<const std::uint8_t> copied,
                         std::size_t maxCells = kMaxAlignmentCells);

} // namespace tonvera
