#include "AdaptiveDraw.h"

#include "CopyCheck.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tonvera {

std::vector<int> SignWeights(std::string_view signs, std::span<const SignRecord> recent)
{
    std::vector<int> weights;
    for (const char sign : signs) {
        int sent = 0, wrong = 0;
        for (const SignRecord &record : recent)
            if (SignCode(record.sign) == SignCode(sign)) {
                sent += record.sent;
                wrong += record.wrong;
            }
        wrong = std::min(wrong, sent);
        weights.push_back(10 + int(std::lround(90.0 * (wrong + 1) / (sent + 2))));
    }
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
