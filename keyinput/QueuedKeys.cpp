#include "QueuedKeys.h"

namespace tonvera::keyinput {

void QueuedKeys::Push(const keyer::ContactChange &change)
{
    const std::lock_guard lock(mutex_);
    queued_.push_back(change);
}

void QueuedKeys::End()
{
    const std::lock_guard lock(mutex_);
    ended_ = true;
}

bool QueuedKeys::Read(std::vector<keyer::ContactChange> &changes)
{
    const std::lock_guard lock(mutex_);
    changes.insert(changes.end(), queued_.begin(), queued_.end());
    queued_.clear();
    return !ended_;
}

} // namespace tonvera::keyinput
