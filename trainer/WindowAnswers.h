#pragma once

// A drill's answers from the window's keys: the window gives each key or
// line as it comes, with the moment it came; the drill's session, on a
// thread of its own, waits for them. Ending it gives the session nothing
// from then on, which ends the drill.

#include "DrillAnswers.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace tonvera::trainer {

class WindowAnswers : public DrillAnswers {
public:
    // From the window's thread.
    void Give(std::string text, DrillTime at);
    void End();

    // From the session's: the next answer given, whichever was asked for
    // (the window gives keys or lines as the drill takes them).
    std::optional<DrillAnswer> Key(DrillTime soundEnd, std::optional<DrillTime> deadline) override;
    std::optional<DrillAnswer> Line(DrillTime soundEnd, std::optional<DrillTime> deadline) override;

private:
    std::optional<DrillAnswer> Next(std::optional<DrillTime> deadline);

    std::mutex mutex_;
    std::condition_variable given_;
    std::deque<DrillAnswer> answers_;
    bool ended_ = false;
};

} // namespace tonvera::trainer
