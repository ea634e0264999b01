// The shuffle round: every row once per round, rounds that do not repeat the
// last song first, and a round that stays a permutation of the list's rows
// while rows are inserted and removed.

#include "player/ShuffleOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace tavio {
namespace {

std::vector<int> Sorted(std::vector<int> rows) {
  std::sort(rows.begin(), rows.end());
  return rows;
}

std::vector<int> Rows(int count) {
  std::vector<int> rows(static_cast<std::size_t>(count));
  std::iota(rows.begin(), rows.end(), 1);
  return rows;
}

TEST(ShuffleOrder, EachRoundPlaysEveryRowOnceAndANewRoundDoesNotRepeatTheLastFirst) {
  for (std::uint32_t seed = 0; seed < 50; ++seed) {
    ShuffleOrder order(seed);
    int current = 0;
    for (int round = 0; round < 3; ++round) {
      std::vector<int> played;
      for (int step = 0; step < 7; ++step) {
        const int next = order.NextRow(7, current);
        if (step == 0 && current != 0) {
          EXPECT_NE(next, current) << "seed " << seed;
        }
        played.push_back(current = next);
      }
      EXPECT_EQ(Sorted(played), Rows(7)) << "seed " << seed << " round " << round;
    }
  }
}

TEST(ShuffleOrder, APickedRowCountsAsPlayed) {
  ShuffleOrder order(7);
  std::vector<int> played{order.NextRow(4, 0)};
  // The user double-clicks a row the round has not reached.
  const std::vector<int>& round = order.Round();
  const int picked = round.back();
  played.push_back(picked);
  played.push_back(order.NextRow(4, picked));
  played.push_back(order.NextRow(4, played.back()));
  EXPECT_EQ(Sorted(played), Rows(4));
}

TEST(ShuffleOrder, InsertedAndRemovedRowsKeepTheRoundAPermutation) {
  ShuffleOrder order(3);
  int current = order.NextRow(5, 0);
  current = order.NextRow(5, current);  // two rows played
  const int playedRow = order.Round()[0];
  order.RowInserted(1);  // every row moves down one
  order.RowRemoved(playedRow + 1);
  EXPECT_EQ(order.PlayedCount(), 1);
  EXPECT_EQ(Sorted(order.Round()), Rows(5));
  order.RowInserted(6);  // appended: joins the unplayed part
  EXPECT_EQ(Sorted(order.Round()), Rows(6));
  const int unplayedFrom = order.PlayedCount();
  EXPECT_NE(std::find(order.Round().begin() + unplayedFrom, order.Round().end(), 6), order.Round().end());
  order.Clear();
  EXPECT_TRUE(order.Round().empty());
  EXPECT_EQ(order.NextRow(0, 0), 0) << "an empty list has no next row";
}

}  // namespace
}  // namespace tavio
