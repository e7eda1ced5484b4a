#pragma once

// A shared library opened the first time one of its functions is called, so
// a command that never calls it does not load it, nor the libraries it
// needs, at its start. A file of stubs defines each function the program
// calls under its own name and signature (TONVERA_LAZY_FUNCTION), without
// linking the library; the stub finds the library's function once and hands
// every call on to it.

#include <stdexcept>

namespace tonvera {

// The library cannot be opened or lacks the function.
class LibraryMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The function named, from the library of that file name (libz.so.1), opened
// for the whole process the first time. A definition met earlier in the
// process's search order, as a preloaded one is, wins over the library's as
// it would for a linked library; the stub itself, passed as self, never
// does. Throws LibraryMissing.
void *LazyFunction(const char *library, const char *function, void *self);

} // namespace tonvera

// Defines the C function name with its parameters, handing its arguments on
// to the library's; the declaration in the library's header checks the
// signature.
#define TONVERA_LAZY_FUNCTION(library, result, name, parameters, arguments)                        \
    extern "C" result name parameters                                                              \
    {                                                                                              \
        static const auto function = reinterpret_cast<decltype(&name)>(                            \
            ::tonvera::LazyFunction(library, #name, reinterpret_cast<void *>(&name)));             \
        return function arguments;                                                                 \
    }
