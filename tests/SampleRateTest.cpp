/*
 * Checks reading a sample rate apart from allowing it: parsing accepts whole numbers such as -5 or
 * 48000, which the separate check of permitted rates then refuses.
 */
#include "SampleRate.h"
#include "Errors.h"

#include <gtest/gtest.h>

namespace tonvera {
namespace {

TEST(SampleRate, ReadsWholeNumbers)
{
    EXPECT_EQ(ParseSampleRate("44100"), 44100);
    EXPECT_EQ(ParseSampleRate(" 22050 "), 22050);
    EXPECT_EQ(ParseSampleRate("+11025"), 11025);
    EXPECT_EQ(ParseSampleRate("-5"), -5);
    EXPECT_EQ(ParseSampleRate("48000"), 48000);
}

TEST(SampleRate, RefusesWhatIsNoWholeNumberNamingTheText)
{
    // The last text is all digits but too large for a 32-bit int, so overflow must be refused too,
    // not wrapped.
    for (const char *text : {"", " ", "abc", "44100Hz", "44 100", "4.41e4", "+-5", "99999999999"}) {
        try {
            ParseSampleRate(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConversionError &error) {
            // The message quotes the text untrimmed, so a lone blank stays visible between the
            // quotes.
            EXPECT_EQ(std::string(error.what()),
                      "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

TEST(SampleRate, AllowsOnlyThreeRates)
{
    for (int rate : {11025, 22050, 44100})
        EXPECT_TRUE(IsAllowedSampleRate(rate)) << rate;
    for (int rate : {0, -44100, 8000, 48000, 44101})
        EXPECT_FALSE(IsAllowedSampleRate(rate)) << rate;
}

} // namespace
} // namespace tonvera
