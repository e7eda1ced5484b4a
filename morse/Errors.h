#pragma once

#include <stdexcept>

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
};

} // namespace tonvera
