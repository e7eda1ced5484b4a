#include "KochOrder.h"

#include "CopyCheck.h"

#include <set>

namespace tonvera {

namespace {

constexpr std::string_view kLatinOrder = "KMURESNAPTLWIJZFOYVG5Q92H38B47C1D60X";
// К М У Р Е С Н А П Т Л В И Й З Ф О Ы Ж Г 5 Щ 9 2 Х 3 8 Б 4 7 Ц 1 Д 6 0 Ь,
// then Ч Ш Ю Я Э.
constexpr std::string_view kCyrillicOrder =
    "\xCA\xCC\xD3\xD0\xC5\xD1\xCD\xC0\xCF\xD2\xCB\xC2\xC8\xC9\xC7\xD4\xCE\xDB\xC6\xC3"
    "5\xD9"
    "92\xD5"
    "38\xC1"
    "47\xD6"
    "1\xC4"
    "60\xDC"
    "\xD7\xD8\xDE\xDF\xDD";

constexpr std::string_view kLatinOrderWithPunctuation = "KMURESNAPTLWI.JZ=FOY,VG5/Q92H38B?47C1D60X";
constexpr std::string_view kCyrillicOrderWithPunctuation =
    "\xCA\xCC\xD3\xD0\xC5\xD1\xCD\xC0\xCF\xD2\xCB\xC2\xC8.\xC9\xC7=\xD4\xCE\xDB,\xC6\xC3"
    "5/\xD9"
    "92\xD5"
    "38\xC1?"
    "47\xD6"
    "1\xC4"
    "60\xDC"
    "\xD7\xD8\xDE\xDF\xDD";

} // namespace

std::string_view KochOrder(bool latin)
{
    return latin ? kLatinOrder : kCyrillicOrder;
}

std::string_view KochOrderWithPunctuation(bool latin)
{
    return latin ? kLatinOrderWithPunctuation : kCyrillicOrderWithPunctuation;
}

std::string_view KochOrderFor(SignTable table, Script script)
{
    const bool latin = script == Script::Latin;
    return table == SignTable::Window ? KochOrder(latin) : KochOrderWithPunctuation(latin);
}

std::optional<int> KochLevelOf(std::string_view text, SignTable table)
{
    std::set<std::uint8_t> codes;
    for (const char c : text)
        if (const std::uint8_t code = SignCode(c, false, table))
            codes.insert(code);
    // Cyrillic has every code of the Latin order and five more.
    const std::string_view order = KochOrderFor(table, Script::Cyrillic);
    std::set<std::uint8_t> prefix;
    for (std::size_t n = 0; n < order.size() && prefix.size() < codes.size(); ++n)
        prefix.insert(SignCode(order[n], false, table));
    if (codes.size() < std::size_t(kFirstKochLevel) || prefix != codes)
        return std::nullopt;
    return int(codes.size());
}

} // namespace tonvera
