// tonvera-cli groups: one practice text of random code groups on standard
// output, exactly as the window would put it in its editor.

#include "CliOptions.h"
#include "Commands.h"

#include "CodeGroups.h"
#include "Windows1251.h"

#include <optional>

namespace tonvera::cli {

namespace {

constexpr const char *kHelp = R"(Usage: tonvera-cli groups [options]

Writes a practice text of random code groups to standard output: each group
is its signs followed by two blanks, with no newline at the end.

Options:
  --kind K         digits (default), letters or mixed (letters and digits)
  --latin          Latin letters instead of Cyrillic
  --groups G       number of groups, 1 to 100 (default 2)
  --size S         signs in each group, 1 to 10 (default 5)
  --seed N         a whole number that makes the text reproducible
                   (default: seeded from the clock)
  --encoding E     cp1251 (default) or utf-8
  -h, --help       show this help

Example: tonvera-cli groups --kind letters --groups 20 | tonvera-cli render -o lesson.wav

Exit status: 0 written, 1 standard output could not be written,
2 a malformed or out-of-range option (nothing is then written).
)";

struct GroupsJob {
    int kind = kDigitsOnly;
    bool latin = false;
    int groups = 2;
    int size = 5;
    std::optional<std::uint64_t> seed;
    TextEncoding encoding = TextEncoding::Windows1251;
};

int KindOption(const QCommandLineParser &parser)
{
    const QString kind = parser.value("kind");
    if (kind.isEmpty() || kind == QLatin1String("digits"))
        return kDigitsOnly;
    if (kind == QLatin1String("letters"))
        return kLettersOnly;
    if (kind == QLatin1String("mixed"))
        return kDigitsAndLetters;
    throw UsageError("--kind: '" + kind.toStdString() + "' is not digits, letters or mixed");
}

GroupsJob ParseGroupsJob(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addOptions({{"kind", "", "K"},
                       {"latin", ""},
                       {"groups", "", "G"},
                       {"size", "", "S"},
                       {"seed", "", "N"},
                       {"encoding", "", "E"}});
    ParseOrThrow(parser, args);
    if (!parser.positionalArguments().isEmpty())
        throw UsageError("unexpected argument '" +
                         parser.positionalArguments().first().toStdString() + "'");

    GroupsJob job;
    job.kind = KindOption(parser);
    job.latin = parser.isSet("latin");
    job.groups = IntOption(parser, "groups", 2, 1, 100);
    job.size = IntOption(parser, "size", 5, 1, 10);
    if (parser.isSet("seed")) {
        bool ok = false;
        job.seed = parser.value("seed").toULongLong(&ok);
        if (!ok)
            throw UsageError("--seed: '" + parser.value("seed").toStdString() +
                             "' is not a whole number from 0 to 18446744073709551615");
    }
    job.encoding = EncodingOption(parser);
    return job;
}

} // namespace

int RunGroups(const QStringList &args)
{
    if (args.contains("-h") || args.contains("--help")) {
        std::fputs(kHelp, stdout);
        return kExitOk;
    }
    GroupsJob job;
    try {
        job = ParseGroupsJob(args);
    } catch (const UsageError &error) {
        PrintError(error.what());
        return kExitUsage;
    }

    RandomSource random = job.seed ? RandomSource(*job.seed) : RandomSource();
    const std::string text =
        BuildCodeGroups(job.kind, job.latin, job.groups, job.size, std::ref(random));
    const QByteArray bytes =
        job.encoding == TextEncoding::Utf8
            ? DecodeWindows1251(QByteArrayView(text.data(), qsizetype(text.size()))).toUtf8()
            : QByteArray(text.data(), qsizetype(text.size()));
    if (std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) !=
            std::size_t(bytes.size()) ||
        std::fflush(stdout) != 0) {
        PrintError("cannot write to standard output");
        return kExitIoError;
    }
    return kExitOk;
}

} // namespace tonvera::cli
