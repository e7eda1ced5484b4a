// JSON written value by value: commas, colons and brackets where RFC 8259
// puts them, numbers in the C form in every locale.

#include "JsonWriter.h"
#include "CDecimal.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace tonvera {
namespace {

TEST(JsonWriter, PutsCommasAndBracketsWhereJsonHasThem)
{
    JsonWriter json;
    json.Object()
        .Key("a")
        .Integer(-3)
        .Key("list")
        .Array()
        .Bool(true)
        .Null()
        .Object()
        .End()
        .Array()
        .End()
        .String("K\"")
        .End()
        .Key("n")
        .Object()
        .Key("x")
        .Bool(false)
        .End()
        .End();
    EXPECT_EQ(json.Text(), R"({"a":-3,"list":[true,null,{},[],"K\""],"n":{"x":false}})");
}

TEST(JsonWriter, EmptyContainersAndOneValue)
{
    EXPECT_EQ(JsonWriter().Object().End().Text(), "{}");
    EXPECT_EQ(JsonWriter().Array().End().Text(), "[]");
    EXPECT_EQ(JsonWriter().String("\xD0\x9A").Text(), "\"\xD0\x9A\"");
}

TEST(JsonWriter, FixedDecimalsRoundAsPrintfAndNeverLeaveJson)
{
    struct Case {
        double value;
        int decimals;
        const char *json;
    };
    const Case cases[] = {
        {73.33333, 1, "73.3"},
        {0.05, 1, "0.1"}, // 0.05 is a little above it in binary
        {0.25, 1, "0.2"}, // exactly between: to the even digit
        {2.0, 3, "2.000"},
        {-1.5, 0, "-2"},
        {1e21, 0, "1000000000000000000000"},
        {std::numeric_limits<double>::infinity(), 1, "null"},
        {-std::numeric_limits<double>::infinity(), 1, "null"},
        {std::nan(""), 2, "null"},
    };
    for (const Case &c : cases) {
        JsonWriter json;
        json.Array().Fixed(c.value, c.decimals).Integer(1).End();
        EXPECT_EQ(json.Text(), std::string("[") + c.json + ",1]") << c.value;
    }
}

TEST(JsonWriter, APointInALocaleWithADecimalComma)
{
    const char *russian = std::setlocale(LC_NUMERIC, "ru_RU.UTF-8");
    if (!russian)
        GTEST_SKIP() << "no ru_RU.UTF-8 locale";
    JsonWriter json;
    json.Fixed(70.25, 2);
    const std::string decimal = CDecimal(0.5, 1);
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(json.Text(), "70.25");
    EXPECT_EQ(decimal, "0.5");
}

} // namespace
} // namespace tonvera
