#include "SignLookup.h"

#include "MorseTable.h"

#include <array>

namespace tonvera::decode {

namespace {

bool IsLatin(char c)
{
    return c >= 'A' && c <= 'Z';
}

// Procedure signs in common use; those whose code is a punctuation mark
// (<AR> is "+", <BT> "=", <KN> "(", <AS> "&") read as that mark.
constexpr std::array<std::string_view, 8> kProcedureSigns = {"AR", "AS",  "BT", "KN",
                                                             "SK", "SOS", "HH", "VE"};

} // namespace

SignLookup::SignLookup(SignTable table, Script script)
{
    const bool latin = script == Script::Latin;
    // The preferred script first; emplace keeps the first entry for a code.
    for (const bool preferred : {true, false})
        for (const TMorseSign &entry : MorseTable) {
            const bool entryLatin = IsLatin(entry.Sign);
            if ((entryLatin == latin) == preferred || (entry.Sign >= '0' && entry.Sign <= '9'))
                byPattern_.emplace(entry.Pattern, std::string(1, entry.Sign));
        }
    if (table == SignTable::Window)
        return;
    for (const TMorseSign &entry : PunctuationSigns) {
        const std::string_view pattern = FindPattern(entry.Sign, table);
        if (!pattern.empty())
            byPattern_.emplace(pattern, std::string(1, entry.Sign));
    }
    for (const std::string_view letters : kProcedureSigns) {
        std::string pattern;
        for (const char letter : letters)
            pattern += FindPattern(letter);
        std::string shown(1, kProsignOpen);
        shown.append(letters);
        shown += kProsignClose;
        byPattern_.emplace(pattern, shown);
    }
}

std::string SignLookup::Read(std::string_view pattern) const
{
    const auto found = byPattern_.find(pattern);
    return found != byPattern_.end() ? found->second : std::string(1, kUnknownSign);
}

} // namespace tonvera::decode
