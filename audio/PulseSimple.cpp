#include "PulseSimple.h"

#include "Translation.h"

#include <cerrno>
#include <dlfcn.h>

namespace tonvera {

namespace {

PulseSimple Load()
{
    void *handle = ::dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        // The package is only recommended, so this is what a user meets
        // without it; the loader's own words follow for the rare other cause.
        throw PulseMissing(Substituted(_("the sound server's client library cannot be loaded "
                                         "(Debian's package libpulse0 has it): {1}"),
                                       {::dlerror()}));
    const auto find = [handle](const char *name) {
        void *function = ::dlsym(handle, name);
        if (!function)
            throw PulseMissing(::dlerror());
        return function;
    };
    return {reinterpret_cast<decltype(&pa_simple_new)>(find("pa_simple_new")),
            reinterpret_cast<decltype(&pa_simple_read)>(find("pa_simple_read")),
            reinterpret_cast<decltype(&pa_simple_write)>(find("pa_simple_write")),
            reinterpret_cast<decltype(&pa_simple_drain)>(find("pa_simple_drain")),
            reinterpret_cast<decltype(&pa_simple_get_latency)>(find("pa_simple_get_latency")),
            reinterpret_cast<decltype(&pa_simple_free)>(find("pa_simple_free")),
            reinterpret_cast<decltype(&pa_strerror)>(find("pa_strerror"))};
}

} // namespace

const PulseSimple &PulseSimple::Get()
{
    static const PulseSimple library = Load();
    return library;
}

const char *ClientName()
{
    return program_invocation_short_name;
}

} // namespace tonvera
