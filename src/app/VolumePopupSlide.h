#pragma once
// Where the volume popup stands while it slides into place: its top relative
// to the main window's top, step by step. It appears at 100, moves down in
// 30-pixel steps every 10 ms until its top is at least 200 (then stands at
// 230), up in 9-pixel steps every 20 ms while its top is more than 200 (then
// 220), down in 5-pixel steps every 20 ms while its top is less than 210, and
// ends at 355.

#include <cstddef>

namespace tavio {

class VolumePopupSlide {
 public:
  static constexpr int kShownAt = 100;

  VolumePopupSlide();

  int Top() const { return top_; }
  bool Finished() const;
  // Milliseconds to wait before the next Step.
  int IntervalMs() const;
  // One move; a phase that reaches its goal hands over to the next at once.
  void Step();

 private:
  void Settle();

  std::size_t phase_ = 0;
  int top_ = kShownAt;
};

}  // namespace tavio
