#pragma once

// The command line's texts in the user's language: GNU gettext's "tonvera"
// catalogue, English where it has no translation. Only a program that calls
// UseUserLanguage() translates; the window's texts are its own and stay as
// they are.

#include <initializer_list>
#include <string>
#include <string_view>

namespace tonvera {

inline constexpr const char *kTextDomain = "tonvera";

// Takes the language from the environment (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG) and the character set from LC_CTYPE, and finds the catalogue in
// share/locale beside the program's own folder, so an installed program and
// one in the build tree both find theirs. Numbers keep their C form.
void UseUserLanguage();

// msgid in the user's language.
const char *_(const char *msgid);

// The singular or one of the plurals of a text about n things, as the
// user's language counts them (Russian has three forms).
const char *P_(const char *singular, const char *plural, unsigned long n);

// Marks a text for the catalogue where it is kept; _() translates it where
// it is shown.
constexpr const char *N_(const char *msgid)
{
    return msgid;
}

// pattern with {1}, {2}... replaced by values, in the order the translation
// puts them.
std::string Substituted(std::string_view pattern, std::initializer_list<std::string_view> values);

} // namespace tonvera
