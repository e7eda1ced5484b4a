#include "ProgressBar.h"

#include "Options.h"
#include "Translation.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace tonvera::cli {

namespace {

constexpr int kBarWidth = 40;
// An estimate made sooner would jump about.
constexpr double kFirstEstimateSeconds = 1;

// "0:42", "12:05", "1:02:03".
std::string ClockTime(double seconds)
{
    const auto whole = static_cast<unsigned long long>(seconds + 0.5);
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", whole / 3600, whole / 60 % 60,
                      whole % 60);
    else
        std::snprintf(text, sizeof text, "%llu:%02llu", whole / 60, whole % 60);
    return text;
}

} // namespace

std::string TimeLeft(std::uint64_t done, std::uint64_t total, double elapsedSeconds)
{
    if (done == 0 || done >= total || elapsedSeconds < kFirstEstimateSeconds)
        return {};
    const double left = elapsedSeconds * double(total - done) / double(done);
    return Substituted(_("{1} left"), {ClockTime(left)});
}

std::size_t Columns(const std::string &text)
{
    std::size_t columns = 0;
    for (const char byte : text)
        columns += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return columns;
}

std::string DrawnOver(const std::string &line, std::size_t previousColumns)
{
    const std::size_t columns = Columns(line);
    std::string drawn = "\r";
    drawn.append(line).append(previousColumns > columns ? previousColumns - columns : 0, ' ');
    return drawn;
}

ProgressBar::ProgressBar(std::uint64_t total, bool wanted)
    : total_(total), enabled_(wanted && !Quiet() && isatty(STDERR_FILENO)),
      start_(std::chrono::steady_clock::now())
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
        if (shown != lastShown_)
            Draw(Substituted(P_("rendering: {1} character", "rendering: {1} characters", done),
                             {std::to_string(done)}));
        lastShown_ = shown;
        return;
    }
    const std::uint64_t percent = done >= total_ ? 100 : done * 100 / total_;
    if (percent == lastShown_)
        return;
    lastShown_ = percent;
    const auto filled = static_cast<int>(percent * kBarWidth / 100);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
    char number[8];
    std::snprintf(number, sizeof number, "%3u", static_cast<unsigned>(percent));
    // TRANSLATORS: a percentage, {1} the number; Russian puts a no-break
    // space before the sign.
    // xgettext:no-c-format
    const std::string shown = Substituted(_("{1}%"), {number});
    std::string line = "[";
    line.append(std::size_t(filled), '#').append(std::size_t(kBarWidth - filled), ' ').append("] ");
    line += shown;
    const std::string left = TimeLeft(done, total_, elapsed.count());
    if (!left.empty())
        line += "  " + left;
    Draw(line);
}

void ProgressBar::Draw(const std::string &line)
{
    std::fputs(DrawnOver(line, shownColumns_).c_str(), stderr);
    shownColumns_ = Columns(line);
}

} // namespace tonvera::cli
