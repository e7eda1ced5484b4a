#include "ProgramOptions.h"

#include <cstdio>
#include <string_view>

namespace tonvera {

namespace {

constexpr const char *kHelp = R"(Usage: tonvera [FILE]
       tonvera --help | --version

Opens Tonvera's window: put a practice text in its editor and press
"Записать в файл  Test.wav" to key it as Morse code into Test.wav in the
working folder. FILE, a practice text (.dkm or .txt), is opened as
"Файл → Открыть..." opens it, and its folder becomes the working folder.
The window needs a display; without one, run it under a virtual one:
xvfb-run tonvera. tonvera-cli does the same from the command line; see
tonvera(1) and tonvera-cli(1).
)";

bool Print(const char *text)
{
    return std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0;
}

} // namespace

std::optional<int> AnswerProgramOptions(int argc, const char *const argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            break; // what follows is a file name
        if (argument == "--help" || argument == "-h")
            return Print(kHelp) ? 0 : 1;
        if (argument == "--version")
            return Print("tonvera " TONVERA_VERSION "\n") ? 0 : 1;
    }
    return std::nullopt;
}

} // namespace tonvera
