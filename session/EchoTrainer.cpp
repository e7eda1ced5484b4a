#include "EchoTrainer.h"

#include "CopyCheck.h"
#include "Median.h"

namespace tonvera {

namespace {

// Tries of one item before the next comes, counted wrong.
constexpr int kMostTries = 3;

} // namespace

EchoTrainer::EchoTrainer(std::vector<std::string> items, SignTable table, int startWpm, int stepWpm)
    : items_(std::move(items)), table_(table), ladder_(startWpm, stepWpm)
{
}

bool EchoTrainer::Answer(std::string_view copied, double reactionSeconds)
{
    const std::string &item = Item();
    const CopyCheck check = CheckCopy(item, copied, table_);
    const bool right = check.errors == 0 && !copied.empty();
    ++tries_;
    reactions_.push_back(reactionSeconds);
    sent_.append(sent_.empty() ? "" : " ").append(item);
    // A reply keyed as nothing still holds its place in the copy.
    copied_.append(copied_.empty() ? "" : " ").append(copied.empty() ? "?" : copied);
    if (right) {
        ++right_;
        ++next_;
        ladder_.Right();
    } else {
        ladder_.Wrong();
        if (++triesOfItem_ == kMostTries)
            ++next_;
    }
    if (right || triesOfItem_ == kMostTries)
        triesOfItem_ = 0;
    return right;
}

std::optional<double> EchoTrainer::MedianReaction() const
{
    return Median(reactions_);
}

} // namespace tonvera
