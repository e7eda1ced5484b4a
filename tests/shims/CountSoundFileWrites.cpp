// Preloaded into tonvera-cli: counts the calls that hand samples to
// libsndfile, and the samples, into $COUNT_SOUND_FILE_WRITES when the
// program ends. Each call costs the encoders a pass of their own, so a
// lesson must reach them in large blocks.

#include <sndfile.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace {

long long calls = 0;
long long samples = 0;

struct Report {
    ~Report()
    {
        if (const char *path = std::getenv("COUNT_SOUND_FILE_WRITES"))
            if (std::FILE *file = std::fopen(path, "w")) {
                std::fprintf(file, "%lld %lld\n", calls, samples);
                std::fclose(file);
            }
    }
} report;

} // namespace

extern "C" sf_count_t sf_write_short(SNDFILE *file, const short *data, sf_count_t count)
{
    using Write = sf_count_t (*)(SNDFILE *, const short *, sf_count_t);
    static const auto next = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "sf_write_short"));
    ++calls;
    samples += count;
    return next(file, data, count);
}
