#include "DrillWords.h"

namespace tonvera {

std::vector<std::string> DrillWords(std::vector<std::string> words,
                                    const std::optional<std::string> &signs,
                                    const std::function<std::string(std::string_view)> &byCode)
{
    const std::string codes = signs ? byCode(*signs) : std::string();
    std::erase_if(words, [&](const std::string &word) {
        return word.size() < kShortestDrillWord ||
               (signs && byCode(word).find_first_not_of(codes) != std::string::npos);
    });
    return words;
}

} // namespace tonvera
