#include "WordList.h"

#include <algorithm>
#include <set>
#include <utility>

namespace tonvera {

namespace {

char Capital(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0xE0)
        return char(byte - 0x20); // а..я
    if (byte == 0xA8 || byte == 0xB8)
        return '\xC5'; // Ё and ё are keyed as Е
    return FoldSign(c);
}

bool Keyable(std::string_view word, SignTable table)
{
    return std::all_of(word.begin(), word.end(),
                       [&](char c) { return !FindPattern(c, table).empty(); });
}

} // namespace

std::vector<std::string> KeyableWords(std::string_view text, SignTable table)
{
    std::vector<std::string> words;
    std::set<std::string, std::less<>> seen;
    std::string word;
    const auto take = [&] {
        if (!word.empty() && Keyable(word, table) && seen.insert(word).second)
            words.push_back(word);
        word.clear();
    };
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            take();
        else
            word += Capital(c);
    }
    take();
    return words;
}

NextGroup WordGroups(std::vector<std::string> words)
{
    return [words = std::move(words)](const RandomIndex &drawIndex) {
        return words.empty() ? std::string() : words[std::size_t(drawIndex(int(words.size())))];
    };
}

} // namespace tonvera
