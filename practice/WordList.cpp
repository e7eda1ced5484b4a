#include "WordList.h"

#include "Capitals.h"
#include "WordBreak.h"

#include <algorithm>
#include <set>
#include <utility>

namespace tonvera {

namespace {

// Ё, which has no Morse code, is keyed as Е.
char Keyed(char c)
{
    const char capital = Capital(c);
    return capital == '\xA8' ? '\xC5' : capital;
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
        if (IsWordBreak(c))
            take();
        else
            word += Keyed(c);
    }
    take();
    return words;
}

NextGroup WordGroups(std::vector<std::string> words)
{
    return [words = std::move(words)](const RandomIndex &drawIndex) {
        if (words.empty())
            return DrawnGroup(std::string());
        return DrawnGroup::Kept(words[std::size_t(drawIndex(int(words.size())))]);
    };
}

} // namespace tonvera
