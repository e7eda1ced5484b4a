#include "WindowAnswers.h"

namespace tonvera::trainer {

void WindowAnswers::Give(std::string text, DrillTime at)
{
    {
        const std::lock_guard lock(mutex_);
        answers_.push_back({std::move(text), at});
    }
    given_.notify_one();
}

void WindowAnswers::End()
{
    {
        const std::lock_guard lock(mutex_);
        ended_ = true;
    }
    given_.notify_one();
}

std::optional<DrillAnswer> WindowAnswers::Key(DrillTime, std::optional<DrillTime> deadline)
{
    return Next(deadline);
}

std::optional<DrillAnswer> WindowAnswers::Line(DrillTime, std::optional<DrillTime> deadline)
{
    return Next(deadline);
}

std::optional<DrillAnswer> WindowAnswers::Next(std::optional<DrillTime> deadline)
{
    std::unique_lock lock(mutex_);
    const auto ready = [this] { return ended_ || !answers_.empty(); };
    if (deadline) {
        if (!given_.wait_until(lock, *deadline, ready))
            return std::nullopt;
    } else {
        given_.wait(lock, ready);
    }
    if (ended_)
        return std::nullopt;
    DrillAnswer answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

} // namespace tonvera::trainer
