#pragma once
// A TaskbarProgress that records what it was told.

#include <cstdint>
#include <utility>
#include <vector>

#include "player/TaskbarProgress.h"

namespace tavio::test {

class RecordingTaskbarProgress final : public TaskbarProgress {
 public:
  void SetProgressState(int state) override { states.push_back(state); }
  void SetProgressValue(std::int64_t done, std::int64_t total) override { values.emplace_back(done, total); }

  std::vector<int> states;
  std::vector<std::pair<std::int64_t, std::int64_t>> values;
};

}  // namespace tavio::test
