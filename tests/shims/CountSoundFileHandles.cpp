// Preloaded into tonvera-cli: counts the libsndfile files opened and
// closed, into $COUNT_SOUND_FILE_HANDLES when the program ends. A file
// left open is an encoder and its buffers never given back.

#include <sndfile.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace {

long long opened = 0;
long long closed = 0;

struct Report {
    ~Report()
    {
        if (const char *path = std::getenv("COUNT_SOUND_FILE_HANDLES"))
            if (std::FILE *file = std::fopen(path, "w")) {
                std::fprintf(file, "%lld %lld\n", opened, closed);
                std::fclose(file);
            }
    }
} report;

template <typename Function> Function Next(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" SNDFILE *sf_open_virtual(SF_VIRTUAL_IO *io, int mode, SF_INFO *info, void *data)
{
    using Open = SNDFILE *(*)(SF_VIRTUAL_IO *, int, SF_INFO *, void *);
    static const auto next = Next<Open>("sf_open_virtual");
    SNDFILE *file = next(io, mode, info, data);
    opened += file != nullptr;
    return file;
}

extern "C" int sf_close(SNDFILE *file)
{
    using Close = int (*)(SNDFILE *);
    static const auto next = Next<Close>("sf_close");
    closed += file != nullptr;
    return next(file);
}
