#include "CallScore.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace tonvera {

int LettersWrong(std::string_view answer, std::string_view call)
{
    // One row of the edit-distance table at a time.
    std::vector<int> row(call.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (std::size_t a = 1; a <= answer.size(); ++a) {
        int diagonal = row[0];
        row[0] = int(a);
        for (std::size_t c = 1; c <= call.size(); ++c) {
            const int above = row[c];
            row[c] = std::min(
                {above + 1, row[c - 1] + 1, diagonal + (answer[a - 1] == call[c - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[call.size()];
}

int CallPoints(int wpm, int callLetters, int lettersWrong, bool replayed)
{
    const int points = std::max(0, wpm * (callLetters - 2 * lettersWrong));
    return replayed ? points / 2 : points;
}

} // namespace tonvera
