#include "app/VolumePopupSlide.h"

#include <array>
#include <optional>

namespace tavio {
namespace {

// Moves by step every intervalMs while the top is on the near side of limit
// (below it when step > 0, above it when step < 0), then jumps to endTop.
struct Phase {
  int step;
  int intervalMs;
  int limit;
  std::optional<int> endTop;
};

constexpr std::array<Phase, 4> kPhases{{
    {30, 10, 200, 230},
    {-9, 20, 200, 220},
    {5, 20, 210, std::nullopt},
    {0, 0, 0, 355},  // no moves: straight to the end
}};

bool Moving(const Phase& phase, int top) {
  if (phase.step > 0) return top < phase.limit;
  if (phase.step < 0) return top > phase.limit;
  return false;
}

}  // namespace

VolumePopupSlide::VolumePopupSlide() { Settle(); }

bool VolumePopupSlide::Finished() const { return phase_ >= kPhases.size(); }

int VolumePopupSlide::IntervalMs() const { return Finished() ? 0 : kPhases[phase_].intervalMs; }

void VolumePopupSlide::Step() {
  if (Finished()) return;
  top_ += kPhases[phase_].step;
  Settle();
}

void VolumePopupSlide::Settle() {
  while (!Finished() && !Moving(kPhases[phase_], top_)) {
    if (kPhases[phase_].endTop) top_ = *kPhases[phase_].endTop;
    ++phase_;
  }
}

}  // namespace tavio
