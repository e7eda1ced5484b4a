#include "WrappedText.h"

#include <gtest/gtest.h>

namespace tonvera {
namespace {

struct Wrapping {
    const char *text;
    std::size_t width;
    const char *wrapped;
    const char *command = "";
};

TEST(WrappedText, BreaksAtBlanksAndKeepsEachDescriptionInItsColumn)
{
    const Wrapping cases[] = {
        // Fits: as it is, blanks and all.
        {"Usage:  a b\n  --x N   y\n", 20, "Usage:  a b\n  --x N   y\n"},
        // A paragraph at the margin is filled again as a whole.
        {"one two three\nfour five\n", 10, "one two\nthree four\nfive\n"},
        // An entry: its description, and the lines under it, in one column.
        {"  --snr DB   white noise in\n"
         "             the passband\n"
         "  --qrn      static\n",
         26,
         "  --snr DB   white noise\n"
         "             in the\n"
         "             passband\n"
         "  --qrn      static\n"},
        // An option's name with one blank before its description: the
        // column of the lines under it.
        {"  --qsb D[,P] fading: the signal swells\n"
         "              and fades\n",
         30,
         "  --qsb D[,P] fading: the\n"
         "              signal swells\n"
         "              and fades\n"},
        // An example stands alone, continued under its first word; a word
        // longer than the width is not cut.
        {"  tonvera-cli groups --kind letters | render\n  second\n", 20,
         "  tonvera-cli groups\n  --kind letters |\n  render\n  second\n"},
        // A usage line continued under its second form.
        {"Usage: prog one two\n       prog three\n", 18,
         "Usage: prog one\n       two\n       prog three\n"},
        // A command to type, continued as a shell reads it.
        {"  prog -a one -b two\n", 14, "  prog -a \\\n      one -b \\\n      two\n", "prog"},
        {"abcdefghijkl mn\n", 8, "abcdefghijkl\nmn\n"},
        // Characters, not bytes: eight Cyrillic letters take eight columns.
        {"\xd0\x90\xd0\x91\xd0\x92\xd0\x93 \xd0\x94\xd0\x95\xd0\x96\xd0\x97 x\n", 9,
         "\xd0\x90\xd0\x91\xd0\x92\xd0\x93 \xd0\x94\xd0\x95\xd0\x96\xd0\x97\nx\n"},
        // Only what is too wide is filled again.
        {"a  b\n\nc d e f\n", 5, "a  b\n\nc d e\nf\n"},
        // Blank lines kept; no line break added at the end.
        {"a b c\n\nd e f", 3, "a b\nc\n\nd e\nf"},
    };
    for (const Wrapping &wrapping : cases)
        EXPECT_EQ(WrappedText(wrapping.text, wrapping.width, wrapping.command), wrapping.wrapped)
            << wrapping.text << " at " << wrapping.width;
}

} // namespace
} // namespace tonvera
