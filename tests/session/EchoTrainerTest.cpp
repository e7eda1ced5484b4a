// The echo trainer's rules: right moves on a step faster, wrong stays on
// the item a step slower, three wrong tries move on; every try is kept.

#include "EchoTrainer.h"

#include <gtest/gtest.h>

namespace tonvera {
namespace {

TEST(EchoTrainerTest, RightMovesOnFasterWrongRepeatsSlower)
{
    EchoTrainer trainer({"PARIS", "R3ABC", "E"}, SignTable::International, 20, 2);
    EXPECT_EQ(trainer.Item(), "PARIS");
    EXPECT_TRUE(trainer.Answer("PARIS", 0.4));
    EXPECT_EQ(trainer.Item(), "R3ABC");
    EXPECT_EQ(trainer.Wpm(), 22);
    EXPECT_FALSE(trainer.Answer("R3ABD", 0.8));
    EXPECT_EQ(trainer.Item(), "R3ABC"); // heard again
    EXPECT_EQ(trainer.Wpm(), 20);
    EXPECT_FALSE(trainer.Answer("", 1.0));
    EXPECT_FALSE(trainer.Answer("R3", 0.6));
    // Three wrong tries: the next item.
    EXPECT_EQ(trainer.Item(), "E");
    EXPECT_FALSE(trainer.Done());
    EXPECT_TRUE(trainer.Answer("E", 0.2));
    EXPECT_TRUE(trainer.Done());
    EXPECT_EQ(trainer.Tries(), 5);
    EXPECT_EQ(trainer.Right(), 2);
    EXPECT_EQ(trainer.FastestWpm(), 22);
    EXPECT_EQ(trainer.Sent(), "PARIS R3ABC R3ABC R3ABC E");
    EXPECT_EQ(trainer.Copied(), "PARIS R3ABD ? R3 E");
    EXPECT_DOUBLE_EQ(*trainer.MedianReaction(), 0.6);
}

} // namespace
} // namespace tonvera
