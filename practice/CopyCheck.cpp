#include "CopyCheck.h"

#include "MorseTable.h"

#include <algorithm>
#include <map>
#include <utility>

namespace tonvera {

namespace {

std::vector<std::string> Groups(std::string_view text)
{
    std::vector<std::string> groups;
    std::string group;
    for (const char c : text) {
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t') {
            if (!group.empty())
                groups.push_back(std::exchange(group, {}));
        } else {
            group += FoldSign(c);
        }
    }
    if (!group.empty())
        groups.push_back(group);
    return groups;
}

// The edit distance of two groups, with the marks of one cheapest way.
AlignedGroup Compare(const std::string &sent, const std::string &copied)
{
    const std::size_t n = sent.size(), m = copied.size();
    std::vector<std::vector<int>> cost(n + 1, std::vector<int>(m + 1));
    for (std::size_t i = 0; i <= n; ++i)
        cost[i][0] = int(i);
    for (std::size_t j = 0; j <= m; ++j)
        cost[0][j] = int(j);
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j)
            cost[i][j] = std::min({cost[i - 1][j - 1] + (sent[i - 1] == copied[j - 1] ? 0 : 1),
                                   cost[i - 1][j] + 1, cost[i][j - 1] + 1});
    AlignedGroup group{sent, copied, cost[n][m], {}};
    for (std::size_t i = n, j = m; i > 0 || j > 0;) {
        if (i > 0 && j > 0 &&
            cost[i][j] == cost[i - 1][j - 1] + (sent[i - 1] == copied[j - 1] ? 0 : 1)) {
            const bool right = sent[i - 1] == copied[j - 1];
            group.marks.push_back(
                {right ? SignMark::Right : SignMark::Wrong, sent[--i], copied[--j]});
        } else if (i > 0 && cost[i][j] == cost[i - 1][j] + 1) {
            group.marks.push_back({SignMark::Missing, sent[--i], '\0'});
        } else {
            group.marks.push_back({SignMark::Extra, '\0', copied[--j]});
        }
    }
    std::reverse(group.marks.begin(), group.marks.end());
    return group;
}

AlignedGroup Missed(const std::string &sent)
{
    AlignedGroup group{sent, {}, int(sent.size()), {}};
    for (const char c : sent)
        group.marks.push_back({SignMark::Missing, c, '\0'});
    return group;
}

AlignedGroup Extra(const std::string &copied)
{
    AlignedGroup group{{}, copied, int(copied.size()), {}};
    for (const char c : copied)
        group.marks.push_back({SignMark::Extra, '\0', c});
    return group;
}

} // namespace

CopyCheck CheckCopy(std::string_view sentText, std::string_view copiedText)
{
    const std::vector<std::string> sent = Groups(sentText), copied = Groups(copiedText);
    const std::size_t n = sent.size(), m = copied.size();

    // total[i][j]: the least cost of aligning the first i sent groups with
    // the first j copied ones.
    std::vector<std::vector<int>> pair(n, std::vector<int>(m));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < m; ++j)
            pair[i][j] = Compare(sent[i], copied[j]).errors;
    std::vector<std::vector<int>> total(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = 1; i <= n; ++i)
        total[i][0] = total[i - 1][0] + int(sent[i - 1].size());
    for (std::size_t j = 1; j <= m; ++j)
        total[0][j] = total[0][j - 1] + int(copied[j - 1].size());
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j)
            total[i][j] = std::min({total[i - 1][j - 1] + pair[i - 1][j - 1],
                                    total[i - 1][j] + int(sent[i - 1].size()),
                                    total[i][j - 1] + int(copied[j - 1].size())});

    CopyCheck check;
    for (std::size_t i = n, j = m; i > 0 || j > 0;) {
        if (i > 0 && j > 0 && total[i][j] == total[i - 1][j - 1] + pair[i - 1][j - 1])
            check.groups.push_back(Compare(sent[--i], copied[--j]));
        else if (i > 0 && total[i][j] == total[i - 1][j] + int(sent[i - 1].size()))
            check.groups.push_back(Missed(sent[--i]));
        else
            check.groups.push_back(Extra(copied[--j]));
    }
    std::reverse(check.groups.begin(), check.groups.end());

    std::map<std::pair<char, char>, int> confused;
    for (const AlignedGroup &group : check.groups)
        for (const SignMark &mark : group.marks)
            if (mark.kind == SignMark::Wrong || mark.kind == SignMark::Missing)
                ++confused[{mark.sent, mark.copied}];
    for (const auto &[signs, count] : confused)
        check.confusions.push_back({signs.first, signs.second, count});
    std::stable_sort(check.confusions.begin(), check.confusions.end(),
                     [](const Confusion &a, const Confusion &b) { return a.count > b.count; });

    check.sentGroups = int(n);
    for (const std::string &group : sent)
        check.signs += int(group.size());
    check.errors = total[n][m];
    check.accuracy = check.signs == 0
                         ? (check.errors == 0 ? 100.0 : 0.0)
                         : std::max(0.0, 100.0 * (1.0 - double(check.errors) / check.signs));
    return check;
}

} // namespace tonvera
