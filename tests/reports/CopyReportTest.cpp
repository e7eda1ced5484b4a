// What a screen reader reads of a checked copy: each group with every mark
// in words, in the order sent, an extra group unnumbered.

#include "CopyReport.h"

#include <gtest/gtest.h>

namespace tonvera {
namespace {

TEST(MarksInWords, SaysEachGroupAndEveryMarkOfIt)
{
    const struct {
        const char *sent;
        const char *copied;
        const char *said;
    } cases[] = {
        {"PARIS PARIS", "paxis prist",
         "group 1, PARIS: copied PA[X]IS: R copied as X\n"
         "group 2, PARIS: copied P[_]RIS[+T]: A missed, T extra\n"},
        {"MORSE PARIS", "paris", "group 1, MORSE: not copied\ngroup 2, PARIS: right\n"},
        {"PARIS", "paris km", "group 1, PARIS: right\nan extra group: KM\n"},
    };
    for (const auto &copy : cases)
        EXPECT_EQ(MarksInWords(CheckCopy(copy.sent, copy.copied)), copy.said) << copy.copied;
}

} // namespace
} // namespace tonvera
