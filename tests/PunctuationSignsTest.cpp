// Punctuation and procedure signs, keyed only when a run asks for them: the
// codes against the international recommendation (ITU-R M.1677-1) and the
// usual additions, written out here apart from the tables; the Koch order
// with punctuation; procedure signs keyed as one sign, their samples
// counted by hand.

#include "CopyCheck.h"
#include "KochOrder.h"
#include "LessonKeyer.h"
#include "MorseKeyer.h"
#include "SignTables.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tonvera {
namespace {

// ITU-R M.1677-1, part I, 1.1.3, and the signs every Morse trainer adds
// (! & ; _ $), with their usual codes.
const std::map<char, std::string> kItuPunctuation = {
    {'.', ".-.-.-"}, {',', "--..--"},  {'?', "..--.."}, {'\'', ".----."}, {'!', "-.-.--"},
    {'/', "-..-."},  {'(', "-.--."},   {')', "-.--.-"}, {'&', ".-..."},   {':', "---..."},
    {';', "-.-.-."}, {'=', "-...-"},   {'+', ".-.-."},  {'-', "-....-"},  {'_', "..--.-"},
    {'"', ".-..-."}, {'$', "...-..-"}, {'@', ".--.-."},
};

TEST(PunctuationSigns, InternationalTableKeysEveryPunctuationSignWithItsCode)
{
    for (const auto &[sign, pattern] : kItuPunctuation) {
        SCOPED_TRACE(std::string(1, sign));
        EXPECT_EQ(FindPattern(sign, SignTable::International), pattern);
    }
    EXPECT_EQ(PunctuationSigns.size(), kItuPunctuation.size());
}

TEST(PunctuationSigns, RussianConventionChangesOnlyFullStopCommaAndExclamationMark)
{
    for (const auto &[sign, pattern] : kItuPunctuation) {
        SCOPED_TRACE(std::string(1, sign));
        const std::string expected = sign == '.'   ? "......"
                                     : sign == ',' ? ".-.-.-"
                                     : sign == '!' ? "--..--"
                                                   : pattern;
        EXPECT_EQ(FindPattern(sign, SignTable::Russian), expected);
    }
}

TEST(PunctuationSigns, WindowTableStaysWithoutPunctuation)
{
    // The window keys its 67 signs and nothing more, whatever the command
    // line can add.
    for (const auto &[sign, pattern] : kItuPunctuation) {
        SCOPED_TRACE(std::string(1, sign));
        EXPECT_EQ(FindPattern(sign), "");
        EXPECT_EQ(FindPattern(sign, SignTable::Window), "");
    }
    EXPECT_EQ(FindPattern('<', SignTable::International), "");
    EXPECT_EQ(FindPattern('a', SignTable::International), ".-"); // letters still fold
    EXPECT_EQ(FindPattern('\xDD', SignTable::Russian), "..-.."); // Э keeps its code
    // The window's table keys no small Cyrillic letter, Ё or Ъ.
    for (const char letter : {'\xEF', '\xA8', '\xB8', '\xDA', '\xFA'})
        EXPECT_EQ(FindPattern(letter, SignTable::Window), "");
}

TEST(PunctuationSigns, OnTheAirCyrillicIsKeyedAsRussianOperatorsSendIt)
{
    struct Letter {
        char written, keyedAs;
    };
    // п as П, Ё and ё as Е, Ъ and ъ as Ь, я as Я.
    const Letter letters[] = {{'\xEF', '\xCF'}, {'\xA8', '\xC5'}, {'\xB8', '\xC5'},
                              {'\xDA', '\xDC'}, {'\xFA', '\xDC'}, {'\xFF', '\xDF'}};
    for (const SignTable table : {SignTable::International, SignTable::Russian})
        for (const Letter &letter : letters) {
            SCOPED_TRACE(int(static_cast<unsigned char>(letter.written)));
            EXPECT_EQ(KeyedAs(letter.written, table), letter.keyedAs);
            EXPECT_EQ(FindPattern(letter.written, table), FindPattern(letter.keyedAs));
        }
}

TEST(KochOrderWithPunctuation, IsTheUsualCourseOrder)
{
    // K M U R E S N A P T L W I . J Z = F O Y , V G 5 / Q 9 2 H 3 8 B ? 4 7 C 1 D 6 0 X
    const std::string latin = "KMURESNAPTLWI.JZ=FOY,VG5/Q92H38B?47C1D60X";
    EXPECT_EQ(KochOrderWithPunctuation(true), latin);
}

TEST(KochOrderWithPunctuation, CyrillicHasTheSameSignsInTheSamePlaces)
{
    // К М У Р Е С Н А П Т Л В И . Й З = Ф О Ы , Ж Г 5 / Щ 9 2 Х 3 8 Б ? 4 7 Ц 1 Д 6 0 Ь,
    // then Ч Ш Ю Я Э.
    const std::string cyrillic = "\xCA\xCC\xD3\xD0\xC5\xD1\xCD\xC0\xCF\xD2\xCB\xC2\xC8"
                                 ".\xC9\xC7=\xD4\xCE\xDB,\xC6\xC3"
                                 "5/\xD9"
                                 "92\xD5"
                                 "38\xC1?"
                                 "47\xD6"
                                 "1\xC4"
                                 "60\xDC\xD7\xD8\xDE\xDF\xDD";
    EXPECT_EQ(KochOrderWithPunctuation(false), cyrillic);
    // Without its punctuation, each is the order learners without it know.
    for (const bool latin : {true, false}) {
        std::string letters;
        for (const char c : KochOrderWithPunctuation(latin))
            if (c != '.' && c != '=' && c != ',' && c != '/' && c != '?')
                letters += c;
        EXPECT_EQ(letters, KochOrder(latin));
    }
}

// Lists the segments of a run: a tone as "." or "-", a pause as its samples.
class SegmentLog : public SegmentSink {
public:
    void Tone(const KeyedTone &tone) override { log += tone.kind == ToneKind::Dot ? ". " : "- "; }
    void Pause(std::int64_t count) override { log += std::to_string(count) + " "; }
    std::string log;
};

std::string Keyed(std::string_view text, SignTable table, Spacing spacing)
{
    KeyingSettings settings;
    settings.sampleRate = 11025;
    settings.dotLength = 10;
    settings.signs = table;
    settings.spacing = spacing;
    MorseKeyer keyer(settings);
    SegmentLog log;
    keyer.Start(log);
    for (const char c : text)
        keyer.Key(c, log);
    keyer.Finish(log);
    return log.log;
}

// In the window's timing (classic spacing, --dot), at 11025 Hz a segment of
// d ms holds floor(11.025 d) + 1 samples: a dot or
// element gap (10 ms) 111, a dash or sign gap (30 ms) 331, a classic blank
// (60 ms) 662.
struct KeyedCase {
    const char *fault;
    std::string_view text;
    SignTable table;
    Spacing spacing;
    std::string segments;
    std::uint64_t samples;
};

const KeyedCase kKeyedCases[] = {
    // 3 dots, 2 dashes, 5 element gaps, a sign gap: 333 + 662 + 555 + 331.
    {"AR keyed with a letter gap inside", "<AR>", SignTable::International, Spacing::Classic,
     ". 111 - 111 . 111 - 111 . 111 331 ", 1881},
    {"plus not keyed as AR", "+", SignTable::International, Spacing::Classic,
     ". 111 - 111 . 111 - 111 . 111 331 ", 1881},
    {"a procedure sign left open at the end lost", "<AR", SignTable::International,
     Spacing::Classic, ". 111 - 111 . 111 - 111 . 111 331 ", 1881},
    // Standard spacing keys in the exact timing: each segment ends on the
    // sample nearest its nominal end (halves to even), 110.25 samples a dot.
    // 6 dots, 3 dashes, 8 element gaps and the sign gap owed at the end are
    // 26 dots, 2866.5 samples: the run ends on sample 2866.
    {"SOS keyed as three letters", "<SOS>", SignTable::International, Spacing::Standard,
     ". 110 . 110 . 111 - 110 - 111 - 110 . 110 . 111 . 330 ", 2866},
    // The window skips the brackets and keys A and R: 995 + 1217.
    {"the window's keying changed by the brackets", "<AR>", SignTable::Window, Spacing::Classic,
     ". 111 - 111 331 . 111 - 111 . 111 331 ", 2212},
    {"the window keying punctuation", "?.", SignTable::Window, Spacing::Classic, "", 0},
    // 6 dots and 6 gaps, then the sign gap: 666 + 666 + 331.
    {"Russian full stop keyed international", ".", SignTable::Russian, Spacing::Classic,
     ". 111 . 111 . 111 . 111 . 111 . 111 331 ", 1663},
    // A blank ends a procedure sign: <A then the blank (662), then R; ">" alone is nothing.
    {"a blank swallowed by a procedure sign", "<A R>", SignTable::International, Spacing::Classic,
     ". 111 - 111 331 662 . 111 - 111 . 111 331 ", 2874},
    // Eight letters at most: the ninth E is a sign of its own.
    {"a procedure sign without end held in memory", "<EEEEEEEEE>", SignTable::International,
     Spacing::Classic, ". 111 . 111 . 111 . 111 . 111 . 111 . 111 . 111 331 . 111 331 ", 2660},
};

TEST(ProcedureSigns, AreKeyedAsOneSign)
{
    for (const KeyedCase &row : kKeyedCases) {
        SCOPED_TRACE(row.fault);
        EXPECT_EQ(Keyed(row.text, row.table, row.spacing), row.segments);
        KeyingSettings settings;
        settings.sampleRate = 11025;
        settings.dotLength = 10;
        settings.signs = row.table;
        settings.spacing = row.spacing;
        EXPECT_EQ(KeyedDataBytes(row.text, settings), 2 * row.samples);
    }
}

struct CheckCase {
    const char *fault;
    std::string_view sent, copied;
    SignTable table;
    int signs, errors;
};

const CheckCase kCheckCases[] = {
    {"punctuation expected without --signs", "CQ? =", "CQ", SignTable::Window, 2, 0},
    {"punctuation not checked with signs", "CQ? =", "CQ =", SignTable::International, 4, 1},
    {"a full stop taken for a comma", "R.", "R,", SignTable::International, 2, 1},
    {"a Russian full stop not the same sign", "R.", "R.", SignTable::Russian, 2, 0},
    {"a procedure sign counted as the letters written in it", "<AR> <SK>", "AR SK",
     SignTable::International, 2, 0},
};

TEST(CopyCheckWithSigns, ChecksPunctuationOnlyWhenItWasKeyed)
{
    for (const CheckCase &row : kCheckCases) {
        SCOPED_TRACE(row.fault);
        const CopyCheck check = CheckCopy(row.sent, row.copied, row.table);
        EXPECT_EQ(check.signs, row.signs);
        EXPECT_EQ(check.errors, row.errors);
    }
}

} // namespace
} // namespace tonvera
