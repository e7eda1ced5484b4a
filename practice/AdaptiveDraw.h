#pragma once

// Code groups weighted towards the signs a learner gets wrong: each sign's
// weight grows with its recent error rate, from 1 for a sign always copied
// right to 10 for one never copied right, so every sign of the set is still
// drawn. A sign seldom sent counts as half wrong until the learner has shown
// otherwise, so the sign a new Koch level adds comes often. Yet no sign
// crowds out the others: the newest sign is drawn at most twice as often as
// the other signs on average, any other sign at most three times. Signs are
// matched to the history by code, so a Latin history counts for a Cyrillic
// lesson.

#include "CodeGroups.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

// A sign's recent record, its sign as a Windows-1251 byte.
struct SignRecord {
    char sign;
    int sent = 0;
    int wrong = 0;
};

// The weight of each sign of signs, in tenths: 10 + 90 x (wrong + 1) /
// (sent + 2), rounded (55 for a sign not sent recently), then lowered where
// it passes its limit: twice the mean weight of the other signs for newest,
// the sign a Koch level has just added, three times for any other.
std::vector<int> SignWeights(std::string_view signs, std::span<const SignRecord> recent,
                             std::optional<char> newest = std::nullopt);

// groups groups of signsPerGroup signs, each followed by two blanks, each
// sign drawn with its weight: one draw of drawIndex(sum of weights) a sign.
std::string BuildWeightedGroups(std::string_view signs, std::span<const int> weights, int groups,
                                int signsPerGroup, const RandomIndex &drawIndex);

} // namespace tonvera
