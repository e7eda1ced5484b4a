#pragma once

// A first guess of the dot's length from the runs of a short stretch of
// sound, before any speed is known: the tones fall into two groups, dots
// and dashes, split where the spread within the groups is least (on a
// logarithmic scale, as a dash is a multiple of a dot). When they do not
// (only dots, or only dashes), the shortest gaps, which are a dot long
// between the elements of a sign, tell the dot instead.

#include "KeyingSlicer.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace tonvera::decode {

// The dot's length in samples, or nothing with fewer than minimumMarks
// tones.
std::optional<double> EstimateDot(std::span<const KeyRun> runs, std::size_t minimumMarks);

// Whether the tones fall into two groups, dots and dashes, as all but the
// shortest texts' do.
bool DotsAndDashes(std::span<const KeyRun> runs);

// How badly runs fit Morse timing with this dot and gap between elements:
// the mean distance, on a logarithmic scale, of each tone from a dot or a
// dash (two units longer, a unit being half a dot and its gap) and of each
// gap from one between elements, signs or words (two and six units longer;
// a longer gap fits). Noise read as keying fits badly, and so does a dot
// guessed twice or a third as long as the keyed one.
double TimingMisfit(std::span<const KeyRun> runs, double dot, double gap);

// How badly a sign's lengths fit those of a reader: the mean distance, on
// a logarithmic scale, of each tone from the dot or the dash and of each
// gap from the one between elements.
double SignMisfit(std::span<const double> tones, std::span<const double> gaps, double dot,
                  double dash, double gap);

// The gap between the elements of a sign: the middle of the gaps about a
// dot long (a weight away from 50 % makes it shorter or longer than the
// dot), or the dot when there is none.
double EstimateElementGap(std::span<const KeyRun> runs, double dot);

struct LongGaps {
    double sign, word;
};
// The gaps between signs and between words, when the gaps longer than two
// element gaps fall into two groups, or into one far longer than a word
// gap (Farnsworth timing's gaps between signs, before a word has ended);
// nothing otherwise (a stretch of one word, or of words only).
std::optional<LongGaps> EstimateLongGaps(std::span<const KeyRun> runs, double elementGap);
// The same from the lengths of such gaps.
std::optional<LongGaps> SplitLongGaps(std::vector<double> gaps, double elementGap);

} // namespace tonvera::decode
