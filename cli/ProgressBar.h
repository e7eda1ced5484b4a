#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tonvera::cli {

// "0:42 left": the time the rest takes at the pace so far; nothing before
// a second has passed (too early to tell) or once all is done.
std::string TimeLeft(std::uint64_t done, std::uint64_t total, double elapsedSeconds);

// line drawn over the line before it, which showed previousColumns
// characters: back to its start, then blanks over what a longer line left.
std::string DrawnOver(const std::string &line, std::size_t previousColumns);

// The characters a terminal shows of UTF-8 text, each one column wide.
std::size_t Columns(const std::string &text);

// A one-line progress bar on standard error with the time left, drawn only
// when standard error is a terminal, -q was not given, and only when the
// shown figure changes.
class ProgressBar {
public:
    // total 0: the amount is unknown, so the bar shows a running count.
    // wanted false: never drawn.
    explicit ProgressBar(std::uint64_t total, bool wanted = true);
    ~ProgressBar();

    void Update(std::uint64_t done);

private:
    void Draw(const std::string &line);
    std::uint64_t total_;
    bool enabled_;
    std::uint64_t lastShown_ = UINT64_MAX;
    std::size_t shownColumns_ = 0;
    std::chrono::steady_clock::time_point start_;
};

} // namespace tonvera::cli
