#pragma once

// Runs the built tonvera-cli as a user's shell would: in a folder, with the
// arguments as bytes, standard input from bytes, a file or nothing, and
// standard output to a file, a pipe or a terminal.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tonvera::test {

// On a terminal, once it shows cue (after the cue before it): input typed,
// then a file created in the run's folder and a signal sent, if any.
struct Typed {
    std::string cue;
    std::string input;
    std::string createFile; // e.g. FAKE_PULSE_HOLD's, to end the sound
    int signal = 0;
    // The terminal given its settings from before the run, before the
    // input, as a shell does when a job stops.
    bool ordinarySettings = false;
    // Milliseconds to wait before the input, as a learner waits to hear an
    // item to its end.
    int waitMs = 0;
};

struct CliRun {
    std::vector<std::string> args;
    std::string input; // standard input, unless one below is set; typed ahead on a terminal
    std::optional<std::string> inputFile;  // standard input redirected from this file
    bool closedInput = false;              // standard input closed
    bool holdInputOpen = false;            // a pipe left open until the run ends
    bool outputPipe = false;               // standard output is a pipe, not a file
    std::optional<std::string> outputFile; // standard output redirected to this file
    bool terminal = false;                 // all three are a terminal (UTF-8 locale)
    bool rawTerminal = false;              // the terminal raw at the start (-icanon -echo)
    unsigned short terminalColumns = 0;    // the terminal's width; 0: none set
    std::vector<Typed> typed;              // on a terminal, in turn
    long fileSizeLimit = -1;               // bytes; -1: none
    int signalWhenCreated = 0;             // sent once a temporary output file exists
    bool ordinaryUser = false;             // run as nobody when the tests run as root
    std::string locale = "C.UTF-8";        // LC_ALL: the language and what the terminal shows
    std::vector<std::pair<std::string, std::string>> environment; // also set, e.g. LD_PRELOAD
};

struct CliResult {
    int status = -1; // the exit status, or 128 + the signal that ended it
    int signal = 0;  // the signal that ended it, if one did
    std::string out;
    std::string err; // with terminal, everything shown is in out
    // On a terminal: the cues of typed that were shown, the input left
    // unread (what a shell would get next), and whether the terminal's
    // settings were left as they were.
    std::size_t cuesShown = 0;
    std::string unread;
    bool settingsKept = true;
    bool cookedAfter = false; // line editing and echo at the end
};

CliResult RunCli(const std::filesystem::path &dir, const CliRun &run);

} // namespace tonvera::test
