#include "ProgressBar.h"

#include "Translation.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace tonvera::cli {

namespace {
constexpr int kBarWidth = 40;
}

ProgressBar::ProgressBar(std::uint64_t total, bool wanted)
    : total_(total), enabled_(wanted && isatty(STDERR_FILENO))
{
}

ProgressBar::~ProgressBar()
{
    if (enabled_ && lastShown_ != UINT64_MAX)
        std::fputc('\n', stderr);
}

void ProgressBar::Update(std::uint64_t done)
{
    if (!enabled_)
        return;
    if (total_ == 0) {
        // Redrawing every character would cost more than the rendering.
        const std::uint64_t shown = done / 1000;
        if (shown != lastShown_) {
            std::string line = "\r";
            line += Substituted(P_("rendering: {1} character", "rendering: {1} characters", done),
                                {std::to_string(done)});
            std::fputs(line.c_str(), stderr);
        }
        lastShown_ = shown;
        return;
    }
    const std::uint64_t percent = done >= total_ ? 100 : done * 100 / total_;
    if (percent == lastShown_)
        return;
    lastShown_ = percent;
    const auto filled = static_cast<int>(percent * kBarWidth / 100);
    std::fprintf(stderr, "\r[%s%s] %3llu%%", std::string(filled, '#').c_str(),
                 std::string(kBarWidth - filled, ' ').c_str(),
                 static_cast<unsigned long long>(percent));
}

} // namespace tonvera::cli
