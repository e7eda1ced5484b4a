#include "AdaptiveDraw.h"

#include "CopyCheck.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tonvera {

namespace {

// Punctuation has codes only in a table that keys it.
std::uint8_t CodeOf(char sign)
{
    return SignCode(sign, false, SignTable::International);
}

// Lowers each weight to its limit over the others' mean until none passes
// it. Lowering one lowers the others' limits, so it goes round again; it
// ends, as weights only fall and the lightest never does.
void Capped(std::vector<int> &weights, std::string_view signs, std::optional<char> newest)
{
    const auto others = static_cast<long>(weights.size()) - 1;
    if (others < 1)
        return;
    for (bool lowered = true; lowered;) {
        lowered = false;
        const long total = std::accumulate(weights.begin(), weights.end(), 0L);
        for (std::size_t i = 0; i < weights.size(); ++i) {
            const long times = newest && CodeOf(signs[i]) == CodeOf(*newest) ? 2 : 3;
            const long limit = times * (total - weights[i]) / others;
            if (weights[i] > limit) {
                weights[i] = int(limit);
                lowered = true;
                break;
            }
        }
    }
}

} // namespace

std::vector<int> SignWeights(std::string_view signs, std::span<const SignRecord> recent,
                             std::optional<char> newest)
{
    std::vector<int> weights;
    for (const char sign : signs) {
        int sent = 0, wrong = 0;
        for (const SignRecord &record : recent)
            if (CodeOf(record.sign) == CodeOf(sign)) {
                sent += record.sent;
                wrong += record.wrong;
            }
        wrong = std::min(wrong, sent);
        weights.push_back(10 + int(std::lround(90.0 * (wrong + 1) / (sent + 2))));
    }
    Capped(weights, signs, newest);
    return weights;
}

std::string BuildWeightedGroups(std::string_view signs, std::span<const int> weights, int groups,
                                int signsPerGroup, const RandomIndex &drawIndex)
{
    const int total = std::accumulate(weights.begin(), weights.end(), 0);
    std::string text;
    for (int group = 0; group < groups; ++group) {
        for (int i = 0; i < signsPerGroup && total > 0; ++i) {
            int draw = drawIndex(total);
            std::size_t sign = 0;
            while (draw >= weights[sign])
                draw -= weights[sign++];
            text += signs[sign];
        }
        text += "  ";
    }
    return text;
}

} // namespace tonvera
