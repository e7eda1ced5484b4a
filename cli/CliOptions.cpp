/*
 * Wraps Qt's command-line parser in helpers that report a bad argument by throwing UsageError with
 * a finished message. ParseOrThrow has to run first, since IntOption and EncodingOption read the
 * values it left in the parser.
 */
#include "CliOptions.h"

namespace tonvera::cli {

void ParseOrThrow(QCommandLineParser &parser, const QStringList &args)
{
    // QCommandLineParser expects the program name first.
    if (!parser.parse(QStringList{QStringLiteral("tonvera-cli")} + args))
        throw UsageError(parser.errorText().toStdString());
    // One positional argument is allowed; with more, the second is the one named.
    if (const QStringList extra = parser.positionalArguments(); extra.size() > 1)
        throw UsageError("unexpected argument '" + extra.at(1).toStdString() + "'");
}

int IntOption(const QCommandLineParser &parser, const QString &name, int fallback, int first,
              int last)
{
    // fallback is returned without a range check, so it may lie outside first..last.
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < first || value > last)
        throw UsageError("--" + name.toStdString() + ": '" + parser.value(name).toStdString() +
                         "' is not a whole number from " + std::to_string(first) + " to " +
                         std::to_string(last));
    return value;
}

TextEncoding EncodingOption(const QCommandLineParser &parser)
{
    const QString value = parser.value(QStringLiteral("encoding"));
    // An absent option and an empty value both mean Windows-1251.
    if (value.isEmpty() || value == QLatin1String("cp1251"))
        return TextEncoding::Windows1251;
    if (value == QLatin1String("utf-8"))
        return TextEncoding::Utf8;
    throw UsageError("--encoding: '" + value.toStdString() + "' is not cp1251 or utf-8");
}

void PrintError(const std::string &message)
{
    std::fprintf(stderr, "tonvera-cli: %s\n", message.c_str());
}

} // namespace tonvera::cli
