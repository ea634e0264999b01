#pragma once
// Progress of the playing song on the player's taskbar or dock entry.

#include <cstdint>

namespace tavio {

class TaskbarProgress {
 public:
  // What SetProgressState receives.
  static constexpr int kPlaying = 2;  // progress shown
  static constexpr int kIdle = 6;     // paused or stopped: progress hidden

  virtual ~TaskbarProgress() = default;
  virtual void SetProgressState(int state) = 0;
  // Bytes played of bytes in total; a total of 0 or less shows no progress.
  virtual void SetProgressValue(std::int64_t done, std::int64_t total) = 0;
};

}  // namespace tavio
