// JSON strings as RFC 8259 has them: every control character escaped, and
// only UTF-8 inside.

#include "JsonString.h"

#include <gtest/gtest.h>

namespace tonvera {
namespace {

TEST(JsonString, EscapesWhatJsonRequiresAndKeepsTheRest)
{
    struct Case {
        const char *fault;
        std::string utf8;
        std::string json;
    };
    // The NUL row gives std::string a length of 3: built from the bare literal, the text would end
    // after "a" and the NUL would not be tested. Bytes that are not UTF-8 come back as EF BF BD,
    // which is U+FFFD. So "a\xFF" keeps its "a" and gains one such character, and the lone lead
    // byte D0 becomes one as well.
    const Case cases[] = {
        {"a control character became a blank", "K\x01M", "\"K\\u0001M\""},
        {"line breaks and tabs", "\t\r\n", "\"\\u0009\\u000d\\u000a\""},
        {"the last control character", "\x1F", "\"\\u001f\""},
        {"NUL inside the text", std::string("a\0b", 3), "\"a\\u0000b\""},
        {"quotes and backslashes", "\"\\", "\"\\\"\\\\\""},
        {"DEL and blanks need no escape", "\x7F ", "\"\x7F \""},
        {"Cyrillic and beyond the BMP stay UTF-8", "\xD0\x9A \xF0\x9F\x98\x80",
         "\"\xD0\x9A \xF0\x9F\x98\x80\""},
        {"a byte that is not UTF-8", "a\xFF", "\"a\xEF\xBF\xBD\""},
        {"a cut-off sequence", "\xD0", "\"\xEF\xBF\xBD\""},
        {"nothing", "", "\"\""},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.fault);
        EXPECT_EQ(JsonString(row.utf8), row.json);
    }
}

} // namespace
} // namespace tonvera
