#include "SignDrill.h"

#include "Median.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace tonvera {

namespace {

constexpr int kUnmasteredWeight = 3;

} // namespace

SignDrill::SignDrill(std::string signs, std::string waiting, SignDrillRules rules,
                     const std::map<char, int> &inARow)
    : signs_(std::move(signs)), waiting_(std::move(waiting)), rules_(rules), records_(signs_.size())
{
    if (signs_.empty())
        throw std::invalid_argument("a sign drill needs a sign");
    for (std::size_t i = 0; i < signs_.size(); ++i)
        if (const auto found = inARow.find(signs_[i]); found != inARow.end())
            records_[i].inARow = found->second;
}

std::optional<char> SignDrill::AddIfMastered()
{
    for (std::size_t i = 0; i < signs_.size(); ++i)
        if (!Mastered(i))
            return std::nullopt;
    if (waiting_.empty())
        return std::nullopt;
    const char added = waiting_.front();
    signs_ += added;
    waiting_.erase(0, 1);
    records_.emplace_back();
    introduce_ = true;
    return added;
}

std::map<char, int> SignDrill::InARow() const
{
    std::map<char, int> inARow;
    for (std::size_t i = 0; i < signs_.size(); ++i)
        inARow[signs_[i]] = records_[i].inARow;
    return inARow;
}

bool SignDrill::Mastered(std::size_t index) const
{
    return records_[index].inARow >= rules_.rightInARow;
}

char SignDrill::Next(const DrawIndex &draw)
{
    if (repeat_ && current_)
        return signs_[*current_];
    if (introduce_) {
        introduce_ = false;
        current_ = signs_.size() - 1;
        return signs_[*current_];
    }
    std::vector<int> weights(signs_.size());
    for (std::size_t i = 0; i < signs_.size(); ++i)
        weights[i] = Mastered(i) ? 1 : kUnmasteredWeight;
    if (signs_.size() > 1 && previous_)
        weights[*previous_] = 0;
    int drawn = draw(std::max(1, std::accumulate(weights.begin(), weights.end(), 0)));
    std::size_t index = 0;
    while (index + 1 < weights.size() && drawn >= weights[index])
        drawn -= weights[index++];
    current_ = index;
    return signs_[index];
}

SignDrill::Outcome SignDrill::Answer(bool right, double reactionMs)
{
    if (!current_)
        throw std::logic_error("an answer before a sign");
    Record &record = records_[*current_];
    ++record.answers;
    if (right) {
        record.rightReactionsMs.push_back(reactionMs);
        record.inARow = reactionMs <= rules_.reactionLimitMs ? record.inARow + 1 : 0;
    } else {
        ++record.errors;
        record.inARow = 0;
    }
    repeat_ = !right;
    previous_ = current_;
    return {repeat_, AddIfMastered()};
}

std::vector<SignSummary> SignDrill::Summary() const
{
    std::vector<SignSummary> summary;
    for (std::size_t i = 0; i < signs_.size(); ++i) {
        const Record &record = records_[i];
        if (record.answers > 0)
            summary.push_back(
                {signs_[i], record.answers, record.errors, Median(record.rightReactionsMs)});
    }
    return summary;
}

} // namespace tonvera
