#include "LazyLibrary.h"

#include "Translation.h"

#include <dlfcn.h>

namespace tonvera {

namespace {

[[noreturn]] void ThrowMissing(const char *library, const char *function)
{
    const char *why = ::dlerror();
    throw LibraryMissing(
        Substituted(_("the library {1} cannot be loaded: {2}"), {library, why ? why : function}));
}

} // namespace

void *LazyFunction(const char *library, const char *function, void *self)
{
    // Global, as a linked library is: a preloaded wrapper finds it as the
    // next definition. A library already open is only counted once more.
    void *handle = ::dlopen(library, RTLD_NOW | RTLD_GLOBAL);
    if (!handle)
        ThrowMissing(library, function);
    void *found = ::dlsym(RTLD_DEFAULT, function);
    if (!found || found == self)
        found = ::dlsym(handle, function);
    if (!found)
        ThrowMissing(library, function);
    return found;
}

} // namespace tonvera
