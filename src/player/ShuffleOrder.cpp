/*
 * Keeps the row numbers 1..n in one vector split into a played prefix and an unplayed suffix.
 * NextRow and PreviousRow first rebuild the round through Resize when its length differs from the
 * list, then move the current row into the played part before they step. Reshuffle opens a round
 * and resets the count; RowInserted and RowRemoved renumber the entries so the vector stays a
 * permutation.
 */
#include "player/ShuffleOrder.h"

#include <algorithm>
#include <numeric>

namespace tavio {

ShuffleOrder::ShuffleOrder(std::uint32_t seed) : random_(seed) {}

void ShuffleOrder::Resize(int rowCount) {
  // Only a matching size keeps the round in progress; any other count discards it, and a count of
  // 0 or below leaves the vector empty.
  if (static_cast<int>(order_.size()) == rowCount) return;
  order_.resize(static_cast<std::size_t>(std::max(rowCount, 0)));
  std::iota(order_.begin(), order_.end(), 1);
  Reshuffle(0);
}

void ShuffleOrder::Reshuffle(int avoidFirst) {
  std::shuffle(order_.begin(), order_.end(), random_);
  // A new round does not open with the song that closed the last one.
  if (order_.size() > 1 && order_.front() == avoidFirst) {
    std::uniform_int_distribution<std::size_t> other(1, order_.size() - 1);
    std::swap(order_.front(), order_[other(random_)]);
  }
  played_ = 0;
}

void ShuffleOrder::MarkPlayed(int row) {
  const auto unplayed = order_.begin() + static_cast<std::ptrdiff_t>(played_);
  const auto found = std::find(unplayed, order_.end(), row);
  if (found == order_.end()) return;
  // Example: order {3,1,4,2} with played_ 1 and row 2 becomes {3,2,1,4} with played_ 2; the
  // skipped unplayed rows shift back one place.
  std::rotate(unplayed, found, found + 1);
  ++played_;
}

int ShuffleOrder::NextRow(int rowCount, int current) {
  Resize(rowCount);
  if (order_.empty()) return 0;
  MarkPlayed(current);
  // current closed the round, so it is passed as the row the new round must not open with.
  if (played_ == order_.size()) Reshuffle(current);
  return order_[played_++];
}

int ShuffleOrder::PreviousRow(int rowCount, int current) {
  Resize(rowCount);
  if (order_.empty()) return 0;
  MarkPlayed(current);
  // Stepping back works only when current is the last played row: {3,2,…} with played_ 2 and
  // current 2 gives played_ 1 and returns 3.
  if (played_ >= 2 && order_[played_ - 1] == current) {
    --played_;
    return order_[played_ - 1];
  }
  return current != 0 ? current : order_.front();
}

void ShuffleOrder::RowInserted(int row) {
  if (order_.empty()) return;  // no round yet: the first step builds one
  for (int& entry : order_) {
    if (entry >= row) ++entry;
  }
  // The bounds include order_.size(), so the new row may land anywhere in the unplayed part, its
  // end included.
  std::uniform_int_distribution<std::size_t> place(played_, order_.size());
  order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(place(random_)), row);
}

void ShuffleOrder::RowRemoved(int row) {
  const auto found = std::find(order_.begin(), order_.end(), row);
  if (found == order_.end()) return;
  // A played row leaving the round shrinks the played prefix with it.
  if (static_cast<std::size_t>(found - order_.begin()) < played_) --played_;
  order_.erase(found);
  for (int& entry : order_) {
    if (entry > row) --entry;
  }
}

void ShuffleOrder::Clear() {
  order_.clear();
  played_ = 0;
}

}  // namespace tavio
