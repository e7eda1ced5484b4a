/*
 * Looks texts up through gettext once UseUserLanguage has set the flag; until then _ and P_ give
 * back their own arguments. Substituted fills the numbered places after the lookup, so a
 * translation may reorder them.
 */
#include "Translation.h"

#include <clocale>
#include <filesystem>
#include <libintl.h>
#include <system_error>

namespace tonvera {

namespace {

// Off in the window: with no domain bound, gettext would still find an
// installed catalogue in the system's folder, and the window's texts are its
// own.
bool translating = false;

} // namespace

void UseUserLanguage()
{
    translating = true;
    std::setlocale(LC_MESSAGES, "");
    std::setlocale(LC_CTYPE, "");
    // A program in /usr/bin gets /usr/share/locale. If the link can't be read, gettext keeps its
    // default folder.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        ::bindtextdomain(kTextDomain,
                         (program.parent_path().parent_path() / "share/locale").c_str());
}

const char *_(const char *msgid)
{
    return translating ? ::dgettext(kTextDomain, msgid) : msgid;
}

const char *P_(const char *singular, const char *plural, unsigned long n)
{
    if (!translating)
        return n == 1 ? singular : plural;
    return ::dngettext(kTextDomain, singular, plural, n);
}

std::string Substituted(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A place needs a digit from 1 to 9 and a value for it, else its characters are copied as
        // they are. For "{1}%" and "73.3", i = 0 gives index 0, the value is added and i moves on
        // to "%". Inserted values are not scanned again.
        const std::size_t index = i + 2 < pattern.size() && pattern[i] == '{' &&
                                          pattern[i + 2] == '}' && pattern[i + 1] >= '1' &&
                                          pattern[i + 1] <= '9'
                                      ? std::size_t(pattern[i + 1] - '1')
                                      : values.size();
        if (index < values.size()) {
            text += values.begin()[index];
            i += 2;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

} // namespace tonvera
