#pragma once

// The trainer's texts come from the project's gettext catalogue, in the
// user's language and the locale's encoding.

#include "Translation.h"

#include <QString>

#include <initializer_list>
#include <string>
#include <string_view>

namespace tonvera::trainer {

inline QString Tr(const char *msgid)
{
    return QString::fromLocal8Bit(_(msgid));
}

inline QString Tr(const char *msgid, std::initializer_list<std::string_view> values)
{
    return QString::fromLocal8Bit(Substituted(_(msgid), values).c_str());
}

// The singular or a plural of a text about n things, as P_ gives it.
inline QString TrN(const char *singular, const char *plural, unsigned long n,
                   std::initializer_list<std::string_view> values)
{
    return QString::fromLocal8Bit(Substituted(P_(singular, plural, n), values).c_str());
}

// A Windows-1251 text (a lesson's signs) for the window.
QString FromWindows1251(std::string_view text);

// A message made by the libraries in the locale's encoding.
inline QString FromLocal(const std::string &text)
{
    return QString::fromLocal8Bit(text.c_str());
}

} // namespace tonvera::trainer
