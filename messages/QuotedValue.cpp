#include "QuotedValue.h"

#include "Translation.h"

#include <cstdio>

namespace tonvera {

std::string Escaped(std::string_view text, bool quoting)
{
    std::string shown;
    char escape[8];
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (byte == '\n') {
            shown += "\\n";
        } else if (byte == '\t') {
            shown += "\\t";
        } else if (byte == '\r') {
            shown += "\\r";
        } else if (quoting && (byte == '\\' || byte == '\'')) {
            shown += '\\';
            shown += char(byte);
        } else if (byte < 0x20 || byte == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            shown += escape;
        } else if (byte == 0xC2 && next >= 0x80 && next < 0xA0) { // U+0080..U+009F
            std::snprintf(escape, sizeof escape, "\\u%04X", next);
            shown += escape;
            ++i;
        } else {
            shown += char(byte);
        }
    }
    return shown;
}

std::string Quoted(std::string_view value)
{
    // TRANSLATORS: a value from the command line quoted in running text.
    return Substituted(_("'{1}'"), {Escaped(value, true)});
}

} // namespace tonvera
