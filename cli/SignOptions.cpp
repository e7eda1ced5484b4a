#include "SignOptions.h"

#include "SkippedSigns.h"

#include "CodeGroups.h"
#include "KochOrder.h"
#include "LocaleText.h"
#include "MorseTable.h"
#include "Translation.h"

#include <charconv>
#include <cstdio>

namespace tonvera::cli {

std::optional<std::uint64_t> SeedOption(const ParsedArgs &args)
{
    const std::optional<std::string> value = args.Value("seed");
    if (!value)
        return std::nullopt;
    std::uint64_t seed = 0;
    const char *end = value->data() + value->size();
    const auto [stop, error] = std::from_chars(value->data(), end, seed);
    if (error != std::errc() || stop != end)
        throw UsageError(Substituted(_("--seed {1}: not a whole number from 0 to "
                                       "18446744073709551615"),
                                     {Quoted(*value)}) +
                         args.Place("seed"));
    return seed;
}

const char *const kSignTableHelp = N_(R"(Signs:
  --signs S            key punctuation (. , ? ' ! / ( ) & : ; = + - _ " $ @)
                       and procedure signs written in angle brackets as one
                       sign (<AR> <SK> <BT> <KN> <AS> <SOS> <HH> <VE>: the
                       letters' elements run together). itu: the codes of
                       ITU-R M.1677-1, with ! & ; _ $ as the common
                       extensions it lacks; ru: the same, but the full stop
                       is ......, the comma .-.-.- and ! --..-- as in Russian
                       practice. Either keys text as sent on the air: small
                       letters as capitals, Cyrillic too, Ё as Е and Ъ as Ь
                       (default: neither; only letters and digits are keyed)
)");

const char *const kSignTableReadHelp = N_(R"(Signs:
  --signs S        read punctuation (. , ? ' ! / ( ) & : ; = + - _ " $ @) and
                   procedure signs, printed in angle brackets (<AR> <SK>
                   <BT> <KN> <AS> <SOS> <HH> <VE>). itu: the codes of
                   ITU-R M.1677-1, with ! & ; _ $ as the common extensions
                   it lacks; ru: the same, but the full stop is ......, the
                   comma .-.-.- and ! --..-- as in Russian practice
                   (default: neither; each of these is printed as *)
)");

SignTable SignTableOption(const ParsedArgs &args)
{
    static constexpr Choice kTables[] = {{"itu", int(SignTable::International)},
                                         {"ru", int(SignTable::Russian)}};
    return SignTable(ChoiceOption(args, "signs", int(SignTable::Window), kTables, "itu, ru"));
}

namespace {

constexpr Choice kKinds[] = {
    {"digits", kDigitsOnly}, {"letters", kLettersOnly}, {"mixed", kDigitsAndLetters}};

// value quoted with each byte outside printable ASCII as \xHH.
std::string ByteQuoted(std::string_view value)
{
    std::string shown;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            shown += escape;
        } else {
            shown += Escaped(std::string_view(&c, 1), true);
        }
    }
    return Substituted(_("'{1}'"), {shown});
}

// The distinct signs of --chars, Latin small letters folded; each must have
// a Morse code.
std::string ChosenSigns(const std::string &chars, TextEncoding read, SignTable table)
{
    std::u32string lacking;
    std::string signs;
    for (const char c : ToWindows1251(chars, read, &lacking)) {
        const char sign = FoldSign(c);
        if (FindPattern(sign, table).empty()) {
            const std::u32string shown = c == '\x1A' && !lacking.empty()
                                             ? lacking.substr(0, 1)
                                             : std::u32string(1, Windows1251ToUnicode(c));
            throw UsageError(Substituted(
                CapitalHasSign(c, table)
                    ? _("--chars {1}: {2} has no Morse code (only capital letters have signs)")
                    : _("--chars {1}: {2} has no Morse code"),
                {Quoted(chars), Quoted(ToTerminal(shown))}));
        }
        if (signs.find(sign) == std::string::npos)
            signs += sign;
    }
    // A byte-order mark alone is read as no character at all; shown byte by
    // byte, as the terminal would show it as nothing.
    if (signs.empty())
        throw UsageError(Substituted(_("--chars {1}: no sign in it"), {ByteQuoted(chars)}));
    return signs;
}

} // namespace

std::string SignsOption(const ParsedArgs &args, TextEncoding charsEncoding)
{
    const int ways = int(args.Has("kind")) + int(args.Has("koch")) + int(args.Has("chars"));
    if (ways > 1)
        throw UsageError(_("--kind, --koch and --chars each choose the signs; give one of them"));
    const bool latin = args.Has("latin");
    const SignTable table = SignTableOption(args);
    if (args.Has("koch")) {
        const std::string_view order =
            KochOrderFor(table, latin ? Script::Latin : Script::Cyrillic);
        return std::string(
            order.substr(0, std::size_t(WholeNumber(args, "koch", 2, 2, (long long)order.size()))));
    }
    if (const std::optional<std::string> chars = args.Value("chars"))
        try {
            return ChosenSigns(*chars, charsEncoding, table);
        } catch (const UsageError &error) {
            throw UsageError(error.what() + args.Place("chars"));
        }
    return std::string(
        SignSet(ChoiceOption(args, "kind", kKinds, "digits, letters, mixed"), latin));
}

} // namespace tonvera::cli
