#pragma once

#include <cstdint>

namespace tonvera::cli {

// A one-line progress bar on standard error, drawn only when standard error
// is a terminal and only when the shown figure changes.
class ProgressBar {
public:
    // total 0: the amount is unknown, so the bar shows a running count.
    // wanted false: never drawn.
    explicit ProgressBar(std::uint64_t total, bool wanted = true);
    ~ProgressBar();

    void Update(std::uint64_t done);

private:
    std::uint64_t total_;
    bool enabled_;
    std::uint64_t lastShown_ = UINT64_MAX;
};

} // namespace tonvera::cli
