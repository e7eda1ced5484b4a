#include "TerminalSound.h"

#include "Options.h"
#include "Translation.h"

#include <csignal>
#include <poll.h>
#include <unistd.h>

namespace tonvera::cli {

namespace {

volatile std::sig_atomic_t interrupted = 0;

void StopOnInterrupt()
{
    struct sigaction action {};
    action.sa_handler = [](int) { interrupted = 1; };
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Whether the terminal's input has ended (Ctrl-D), without waiting.
bool InputEnded()
{
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (::poll(&input, 1, 0) <= 0)
        return false;
    char byte;
    return ::read(STDIN_FILENO, &byte, 1) == 0;
}

} // namespace

void HintSoundFromTerminal(const std::string &name, const char *command)
{
    if (name == "-" && ::isatty(STDIN_FILENO))
        PrintError(command, _("reading the sound from standard input; Ctrl-D ends it"));
}

std::function<bool()> RecordingStop(bool endOfInput)
{
    StopOnInterrupt();
    const bool watchInput = endOfInput && ::isatty(STDIN_FILENO);
    return [watchInput] { return interrupted || (watchInput && InputEnded()); };
}

} // namespace tonvera::cli
