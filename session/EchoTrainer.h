#pragma once

// The echo trainer: an item (a sign, a word, a callsign) is heard and the
// learner keys it back. Right (as check scores it: no error), the next item
// comes a speed step faster; wrong, the item is shown and heard again a
// step slower, as drill calls' speed follows the learner (SpeedLadder);
// after three wrong tries the next item comes.
// Every try is kept for the sending lesson: what was heard, what was keyed
// and how soon the learner began.

#include "SignTables.h"
#include "SpeedLadder.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

class EchoTrainer {
public:
    // items are Windows-1251, none empty.
    EchoTrainer(std::vector<std::string> items, SignTable table, int startWpm, int stepWpm);

    bool Done() const { return next_ == items_.size(); }
    const std::string &Item() const { return items_[next_]; }
    int Wpm() const { return ladder_.Wpm(); }

    // The learner keyed copied (Windows-1251) back, starting reactionSeconds
    // after the item was heard out. True when it was right.
    bool Answer(std::string_view copied, double reactionSeconds);

    int Tries() const { return tries_; }
    int Right() const { return right_; }
    int FastestWpm() const { return ladder_.Fastest(); }
    std::optional<double> MedianReaction() const;
    // Every try, blank between them: the items heard and the replies keyed.
    const std::string &Sent() const { return sent_; }
    const std::string &Copied() const { return copied_; }

private:
    std::vector<std::string> items_;
    SignTable table_;
    SpeedLadder ladder_;
    std::size_t next_ = 0;
    int tries_ = 0, right_ = 0, triesOfItem_ = 0;
    std::vector<double> reactions_;
    std::string sent_, copied_;
};

} // namespace tonvera
