#pragma once

// Contacts handed on from another thread as they happen (a window's key
// presses, each stamped with its own time), read by the keying loop's.

#include "KeySource.h"

#include <mutex>
#include <vector>

namespace tonvera::keyinput {

class QueuedKeys : public KeySource {
public:
    void Push(const keyer::ContactChange &change);
    // No more changes: Read ends once it has handed on those pushed.
    void End();
    bool Read(std::vector<keyer::ContactChange> &changes) override;

private:
    std::mutex mutex_;
    std::vector<keyer::ContactChange> queued_;
    bool ended_ = false;
};

} // namespace tonvera::keyinput
