#pragma once

// One style for every command's options: long options "--name VALUE" or
// "--name=VALUE", short ones "-w VALUE" or "-w22", short flags combined
// ("-hq"), a later option overriding an earlier one and the settings file's
// (see SettingsFile.h), no empty values, "--" ending the options and "-" as an
// ordinary argument (standard input or output). Every refusal is one line that repeats the
// value given and says what is allowed.

#include "CommandOptions.h"
#include "QuotedValue.h"
#include "SettingsFile.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1; // a file could not be read or written
inline constexpr int kExitUsage = 2;   // a malformed option; nothing was touched

inline constexpr const char *kVersion = TONVERA_VERSION;

// A malformed, repeated or out-of-range argument.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using KnownOption = settings::Option;

// The options every command takes besides its own: -q, --quiet.
std::span<const KnownOption> EveryCommandOptions();

class ParsedArgs {
public:
    // The command line alone. Throws UsageError.
    ParsedArgs(std::span<const KnownOption> known, std::span<char *const> args);
    // The settings of file that command ("train", "drill calls") takes,
    // then the command line. Throws UsageError.
    ParsedArgs(std::span<const KnownOption> known, std::span<char *const> args,
               const settings::SettingsFile &file, std::string_view command);

    bool Has(std::string_view name) const { return values_.count(name) != 0; }
    // Whether the command takes the option at all.
    bool Knows(std::string_view name) const;
    // What the command takes when the option is absent (KnownOption's fallback).
    std::string_view Fallback(std::string_view name) const;
    // The line of the settings file the option's value came from; nothing
    // when it came from the command line or is absent.
    std::optional<int> FileLine(std::string_view name) const;
    // For a message refusing the option's value: " (FILE, line 3)" when it
    // came from the settings file, else nothing.
    std::string Place(std::string_view name) const;
    // The same for a refusal that names the option first: "--wpm 'x': ...".
    std::string PlaceOfRefusal(std::string_view message) const;
    const std::string &FilePath() const { return filePath_; }
    std::optional<std::string> Value(std::string_view name) const;
    const std::vector<std::string> &Positional() const { return positional_; }
    // A setting of the file that an option on the command line, or a later
    // setting, ruled out (--dot given, "wpm = 22" in the file): left out, as
    // the later one wins.
    struct Dropped {
        std::string name, value;
        int line;
        std::string given; // the option that ruled it out
    };
    const std::vector<Dropped> &DroppedSettings() const { return dropped_; }
    // The values given on the command line before the one that counts,
    // each overridden by the next.
    std::vector<std::string> Overridden(std::string_view name) const;
    // Whether Value has been asked for the option's value.
    bool WasRead(std::string_view name) const { return read_.count(name) != 0; }

private:
    void DropConflictingSettings(std::span<const KnownOption> known);
    void ReadCommandLine(std::span<const KnownOption> known, std::span<char *const> args);
    void Set(const KnownOption &option, const std::string &value);

    std::map<std::string, std::string, std::less<>> values_;
    std::map<std::string, int, std::less<>> fileLines_;
    std::map<std::string, std::size_t, std::less<>> fileOrder_; // the order they apply in
    std::string filePath_;
    std::vector<KnownOption> known_;
    bool readsFiles_ = true; // so a name among its arguments may start with '-'
    std::vector<std::string> positional_;
    std::map<std::string, std::vector<std::string>, std::less<>> overridden_;
    std::vector<Dropped> dropped_;
    mutable std::set<std::string, std::less<>> read_;
};

// The option's value as a whole number in first..last, or fallback when the
// option is absent. Throws UsageError.
long long WholeNumber(const ParsedArgs &args, std::string_view name, long long fallback,
                      long long first, long long last);
// The same with the option's own fallback, a whole number: the command's, or
// for an option it does not take, the one in defined.
long long WholeNumber(const ParsedArgs &args, std::string_view name, long long first,
                      long long last, std::span<const KnownOption> defined = {});

// The index in allowed of the option's value, compared without regard to
// case; aliases share an index. Throws UsageError naming shown.
struct Choice {
    std::string_view spelling;
    int index;
};
int ChoiceOption(const ParsedArgs &args, std::string_view name, int fallback,
                 std::span<const Choice> allowed, std::string_view shown);
// The same with the option's own fallback, one of allowed.
int ChoiceOption(const ParsedArgs &args, std::string_view name, std::span<const Choice> allowed,
                 std::string_view shown);

// Writes "tonvera-cli <command>: <message>" and a line break to standard
// error, the message's control characters escaped (a file name may hold
// any of them).
void PrintError(std::string_view command, std::string_view message);

// After a usage error, as GNU tools do, when standard error is a terminal:
// "Try 'tonvera-cli render --help'."
void PrintTryHelp(std::string_view command);

// Whether warnings and the progress bar are silenced: -q or --quiet, which
// every command takes, or "quiet = yes" in the settings file. A choice of
// the whole run, which main makes once from the command's options before it
// runs the command; option parsing leaves it alone.
bool Quiet();
void SetQuiet(bool quiet);

// PrintError for what is no error (a skipped sign, a hint), unless Quiet().
void PrintWarning(std::string_view command, std::string_view message);

// Writes text to standard output; what failed when it cannot.
std::optional<std::string> WriteOut(std::string_view text);
// Writes text to standard output; throws FileError when it cannot.
void WriteOutOrThrow(std::string_view text);
// Writes text to standard output; false (after saying so) when it cannot.
bool PrintOut(std::string_view command, std::string_view text);

// "tonvera-cli" and the version on the first line, then the copyright and
// the licence, as GNU tools give them.
std::string VersionLine();

// The error's message in the user's language.
std::string ErrorMessage(const std::exception &error);

// Runs a command's body: a UsageError is reported in one line, followed by
// the line of PrintTryHelp, with exit status 2, any other error (a file, the sound output, memory,
// a fault of the program's own) with 1.
int RunReporting(std::string_view command, const std::function<int()> &body);

// With --help or --version among args, prints the help or the version and
// returns the exit status; nothing otherwise.
std::optional<int> AnswerHelpOrVersion(const ParsedArgs &args, std::string_view command,
                                       std::string_view help);

// help with only the entries of the options taken: an entry is a line
// "  --name ..." (or "  -n, --name ...") and the lines indented under it;
// every other line is kept.
std::string OnlyTaken(std::string_view help, std::span<const KnownOption> options);

// ASCII capitals made small; every other byte as it is.
std::string Lowercase(std::string_view text);

} // namespace tonvera::cli
