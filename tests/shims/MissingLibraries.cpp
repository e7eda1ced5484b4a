// Preloaded into tonvera-cli: the shared libraries named in
// $MISSING_LIBRARIES (separated by spaces) cannot be opened, as on a system
// where they are not installed; the loader says why in its own words.

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <string_view>

namespace {

bool IsMissing(const char *file)
{
    const char *missing = std::getenv("MISSING_LIBRARIES");
    if (!file || !missing)
        return false;
    const std::string_view names = missing;
    for (std::size_t start = 0; start < names.size();) {
        const std::size_t end = std::min(names.find(' ', start), names.size());
        if (names.substr(start, end - start) == file)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

extern "C" void *dlopen(const char *file, int mode)
{
    using Open = void *(*)(const char *, int);
    static const auto next = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "dlopen"));
    if (IsMissing(file))
        return next((std::string("/nonexistent/") + file).c_str(), mode);
    return next(file, mode);
}
