#pragma once

#include <stdexcept>
#include <string>

namespace tonvera {

// A text that should be a whole number is not one. The message names the text.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Creating, writing or closing a file failed. The message names the file and
// the system's reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // "<action> <name>: <reason>", its parts kept for a program that words
    // the action in the user's language.
    FileError(const char *action, const std::string &name, const std::string &reason)
        : std::runtime_error(std::string(action) + " " + name + ": " + reason), action_(action),
          name_(name), reason_(reason)
    {
    }

    // "Cannot write file" and the like, or nullptr when the message is whole.
    const char *Action() const { return action_; }
    const std::string &Name() const { return name_; }
    const std::string &Reason() const { return reason_; }

private:
    const char *action_ = nullptr;
    std::string name_;
    std::string reason_;
};

} // namespace tonvera
