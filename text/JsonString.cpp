#include "JsonString.h"

#include "Utf8.h"

#include <cstdio>

namespace tonvera {

std::string JsonString(std::string_view utf8)
{
    std::string json = "\"";
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t c = NextUtf8(utf8, at).value_or(0xFFFD);
        if (c == '"' || c == '\\') {
            json.append("\\").append(1, char(c));
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
            json += escaped;
        } else {
            AppendUtf8(json, c);
        }
    }
    return json + "\"";
}

} // namespace tonvera
