#pragma once
// The order "随机播放" plays a list in: rounds in which every row plays once,
// in a new random order each round. Rows are numbered from 1 as in the list;
// the list reports inserted and removed rows so that a round in progress
// stays a permutation of the rows there are: a new row joins the unplayed
// part at a random place, a removed row leaves the round, and the numbers
// of the rows after either change shift with them.

#include <cstdint>
#include <random>
#include <vector>

namespace tavio {

class ShuffleOrder {
 public:
  explicit ShuffleOrder(std::uint32_t seed = std::random_device{}());

  // The row to play after `current` (0: none) in a list of rowCount rows; 0
  // for an empty list. A current row the round has not reached yet (one the
  // user picked) counts as played. When every row has played, a new round
  // starts, not with the row just played when there is another.
  int NextRow(int rowCount, int current);
  // The row played before `current` in this round, walking the order back:
  // the next NextRow gives `current` again. At the start of a round it is
  // `current` itself (or the round's first row when nothing plays).
  int PreviousRow(int rowCount, int current);

  void RowInserted(int row);
  void RowRemoved(int row);
  void Clear();

  // The rows of this round in play order, the played ones first.
  const std::vector<int>& Round() const { return order_; }
  int PlayedCount() const { return static_cast<int>(played_); }

 private:
  // Starts a fresh round when the round does not cover rowCount rows, which
  // happens before the first step and if the list changed unreported.
  void Resize(int rowCount);
  void Reshuffle(int avoidFirst);
  // Moves an unplayed row of the round to the end of the played part.
  void MarkPlayed(int row);

  std::vector<int> order_;  // a permutation of 1..n; order_[0, played_) have played
  std::size_t played_ = 0;
  std::mt19937 random_;
};

}  // namespace tavio
