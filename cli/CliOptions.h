#pragma once

#include <QCommandLineParser>
#include <QString>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace tonvera::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitIoError = 1;
inline constexpr int kExitUsage = 2;

// A malformed or out-of-range argument; the message names the option and
// what it takes.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TextEncoding { Windows1251, Utf8 };

// Parses args (without the program and command names); throws UsageError.
void ParseOrThrow(QCommandLineParser &parser, const QStringList &args);

// The option's value as a whole number in first..last; throws UsageError.
int IntOption(const QCommandLineParser &parser, const QString &name, int fallback, int first,
              int last);

TextEncoding EncodingOption(const QCommandLineParser &parser);

// Writes "tonvera-cli: message" and a newline to standard error.
void PrintError(const std::string &message);

} // namespace tonvera::cli
