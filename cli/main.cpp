// tonvera-cli: Tonvera's practice texts and Morse WAV files from the command
// line, for lessons made in batches.

#include "CliOptions.h"
#include "Commands.h"

#include <cstring>

namespace {

constexpr const char *kUsage = R"(Usage: tonvera-cli COMMAND [options]

Commands:
  render    key a text as Morse code into a WAV file
  groups    write a practice text of random code groups

Run "tonvera-cli COMMAND --help" for a command's options.
)";

} // namespace

int main(int argc, char *argv[])
{
    using namespace tonvera::cli;
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    QStringList args;
    for (int i = 2; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    if (std::strcmp(argv[1], "render") == 0)
        return RunRender(args);
    if (std::strcmp(argv[1], "groups") == 0)
        return RunGroups(args);
    if (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return kExitOk;
    }
    PrintError(std::string("unknown command '") + argv[1] + "'");
    std::fputs(kUsage, stderr);
    return kExitUsage;
}
