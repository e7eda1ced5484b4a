#include "SignAlignment.h"

#include <algorithm>
#include <limits>
#include <string>

namespace tonvera {

namespace {

constexpr int kUnreachable = std::numeric_limits<int>::max() / 2;

// Cell (i, j) of the edit table, i sent and j copied signs, lives in row i at
// diagonal d = j - i, lo <= d <= hi, as w = d - lo. Each cell keeps the step
// that reached it in two bits, four to a byte, each row starting a byte.
class BandedTable {
public:
    BandedTable(std::span<const std::uint8_t> sent, std::span<const std::uint8_t> copied,
                std::ptrdiff_t lo, std::ptrdiff_t hi)
        : sent_(sent), copied_(copied), lo_(lo), width_(hi - lo + 1),
          stride_(std::size_t(width_ + 3) / 4), steps_((sent.size() + 1) * stride_)
    {
    }

    int Fill()
    {
        const std::ptrdiff_t n = std::ptrdiff_t(sent_.size()), m = std::ptrdiff_t(copied_.size());
        // One cell of margin on each side, so that the neighbours of the
        // band's edges read as unreachable.
        std::vector<int> previousRow(std::size_t(width_) + 2, kUnreachable),
            currentRow(previousRow);
        int *previous = previousRow.data() + 1, *current = currentRow.data() + 1;
        for (std::ptrdiff_t i = 0; i <= n; ++i) {
            const std::ptrdiff_t first = std::max<std::ptrdiff_t>(0, -i - lo_);
            const std::ptrdiff_t last = std::min(width_ - 1, m - i - lo_);
            std::uint8_t *row = steps_.data() + std::size_t(i) * stride_;
            current[last + 1] = kUnreachable; // reachable in the row before
            std::ptrdiff_t w = first;
            if (i + lo_ + w == 0) { // the first column: every sent sign missed
                current[w] = int(i);
                Set(row, w, i == 0 ? AlignStep::Match : AlignStep::Missing);
                ++w;
            }
            const std::uint8_t sign = i > 0 ? sent_[std::size_t(i - 1)] : 0;
            for (; w <= last; ++w) {
                // The diagonal first, so that a sign copied is set against a
                // sign sent wherever that costs no more.
                int best = kUnreachable;
                AlignStep step = AlignStep::Match;
                if (i > 0) {
                    const bool same = copied_[std::size_t(i + lo_ + w - 1)] == sign;
                    best = previous[w] + (same ? 0 : 1);
                    step = same ? AlignStep::Match : AlignStep::Wrong;
                    if (previous[w + 1] + 1 < best) {
                        best = previous[w + 1] + 1;
                        step = AlignStep::Missing;
                    }
                }
                if (current[w - 1] + 1 < best) {
                    best = current[w - 1] + 1;
                    step = AlignStep::Extra;
                }
                current[w] = best;
                Set(row, w, step);
            }
            std::swap(previous, current);
        }
        return previous[m - n - lo_];
    }

    std::vector<AlignStep> Steps() const
    {
        std::vector<AlignStep> steps;
        std::ptrdiff_t i = std::ptrdiff_t(sent_.size()), j = std::ptrdiff_t(copied_.size());
        while (i > 0 || j > 0) {
            const AlignStep step = Get(std::size_t(i), j - i - lo_);
            steps.push_back(step);
            if (step != AlignStep::Extra)
                --i;
            if (step != AlignStep::Missing)
                --j;
        }
        std::reverse(steps.begin(), steps.end());
        return steps;
    }

private:
    static void Set(std::uint8_t *row, std::ptrdiff_t w, AlignStep step)
    {
        // Each cell is written once, onto zeros.
        row[w / 4] = std::uint8_t(row[w / 4] | (unsigned(step) << (w % 4 * 2)));
    }
    AlignStep Get(std::size_t i, std::ptrdiff_t w) const
    {
        return AlignStep((steps_[i * stride_ + std::size_t(w / 4)] >> (w % 4 * 2)) & 3u);
    }

    std::span<const std::uint8_t> sent_, copied_;
    std::ptrdiff_t lo_, width_;
    std::size_t stride_;
    std::vector<std::uint8_t> steps_;
};

SignAlignment AlignInBand(std::span<const std::uint8_t> sent, std::span<const std::uint8_t> copied,
                          std::ptrdiff_t k)
{
    const std::ptrdiff_t n = std::ptrdiff_t(sent.size()), m = std::ptrdiff_t(copied.size());
    // No path leaves the diagonals -n..m, so nothing beyond them is kept.
    const std::ptrdiff_t lo = std::max(std::min<std::ptrdiff_t>(0, m - n) - k, -n);
    const std::ptrdiff_t hi = std::min(std::max<std::ptrdiff_t>(0, m - n) + k, m);
    BandedTable table(sent, copied, lo, hi);
    SignAlignment alignment;
    alignment.distance = table.Fill();
    alignment.steps = table.Steps();
    alignment.exact = alignment.distance <= k || (lo == -n && hi == m);
    return alignment;
}

} // namespace

AlignmentTooLarge::AlignmentTooLarge(std::size_t sent, std::size_t copied, std::size_t longest)
    : std::runtime_error(sent > longest
                             ? std::to_string(sent) + " signs sent: more than the " +
                                   std::to_string(longest) + " that can be aligned at once"
                             : std::to_string(sent) + " signs sent and " + std::to_string(copied) +
                                   " copied: too different in length to align"),
      sent_(sent), copied_(copied), longest_(longest)
{
}

SignAlignment AlignSigns(std::span<const std::uint8_t> sent, std::span<const std::uint8_t> copied,
                         std::size_t maxCells)
{
    const std::size_t rows = sent.size() + 1;
    const std::size_t lengthGap =
        sent.size() > copied.size() ? sent.size() - copied.size() : copied.size() - sent.size();
    // Rows are padded to whole bytes of four cells.
    const std::size_t maxWidth = maxCells / rows / 4 * 4;
    if (maxWidth < lengthGap + 1)
        // Each row takes at least a byte of four cells, and there is a row
        // for each sign sent and one before them.
        throw AlignmentTooLarge(sent.size(), copied.size(),
                                std::max<std::size_t>(maxCells / 4, 1) - 1);
    // The widest band that fits the limit, in diagonals on each side.
    const auto maxK = std::ptrdiff_t((maxWidth - lengthGap - 1) / 2);
    constexpr std::ptrdiff_t kFirstBand = 32;
    SignAlignment alignment = AlignInBand(sent, copied, std::min(kFirstBand, maxK));
    if (!alignment.exact && maxK > kFirstBand)
        alignment = AlignInBand(sent, copied, std::min<std::ptrdiff_t>(alignment.distance, maxK));
    return alignment;
}

} // namespace tonvera
