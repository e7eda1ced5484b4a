#pragma once

// Instant recognition, one sign at a time. A sign answered wrong is sent
// again until it is answered right. A sign is mastered once it has been
// answered right kRightInARow times in a row, each within the reaction
// limit (a wrong or slow answer starts its count again); once every sign of
// the set is mastered, the next sign waiting is added and sent next. Signs
// not yet mastered come three times as often as mastered ones, and no sign
// twice in a row while there is another.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tonvera {

// Returns a whole number in 0..n-1.
using DrawIndex = std::function<int(int n)>;

struct SignDrillRules {
    int rightInARow = 3;
    double reactionLimitMs = 1000;
};

// One sign's answers in a drill; the median over its right answers.
struct SignSummary {
    char sign = 0;
    int answers = 0;
    int errors = 0;
    std::optional<double> medianReactionMs;
};

class SignDrill {
public:
    // signs: the set to start with (at least one); waiting: the signs to add
    // in turn. Signs are bytes, each once. inARow: right answers in a row
    // that signs of the set have from an earlier drill.
    SignDrill(std::string signs, std::string waiting, SignDrillRules rules,
              const std::map<char, int> &inARow = {});

    // Adds the next sign waiting, to be sent next, once every sign of the set
    // is mastered (as an answer does): a drill that starts mastered grows.
    std::optional<char> AddIfMastered();

    // The sign to send next.
    char Next(const DrawIndex &draw);

    struct Outcome {
        bool repeat = false;       // the sign comes again, as it was wrong
        std::optional<char> added; // the sign just added to the set
    };
    // The answer to the sign Next gave, right or not, after reactionMs.
    Outcome Answer(bool right, double reactionMs);

    const std::string &Signs() const { return signs_; }
    // Each sign of the set's right answers in a row, as an earlier drill
    // gave them and this one left them.
    std::map<char, int> InARow() const;
    // Every sign sent, in the order of the set.
    std::vector<SignSummary> Summary() const;

private:
    struct Record {
        int inARow = 0;
        int answers = 0;
        int errors = 0;
        std::vector<double> rightReactionsMs;
    };

    bool Mastered(std::size_t index) const;

    std::string signs_;
    std::string waiting_;
    SignDrillRules rules_;
    std::vector<Record> records_; // one per sign of signs_
    std::optional<std::size_t> current_;
    std::optional<std::size_t> previous_;
    bool repeat_ = false;
    bool introduce_ = false; // the sign last added goes next
};

} // namespace tonvera
