// Which ticks of an animation reach the screen, for tick spacings and refresh rates.
#include "ui/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tavio {
namespace {

using std::chrono::milliseconds;

// Ten ticks spaced tickMs apart: "x" for a tick drawn, "." for one only stepped.
std::string Drawn(double refreshHz, int tickMs) {
  FramePacer pacer;
  const FramePacer::Clock::time_point start{};
  std::string drawn;
  for (int tick = 0; tick < 10; ++tick) drawn += pacer.TakeFrame(start + milliseconds(tick * tickMs), refreshHz) ? 'x' : '.';
  return drawn;
}

TEST(FramePacerTest, DrawsTheTicksTheScreenCanShow) {
  const struct {
    double hz;
    int tickMs;
    const char* drawn;
  } kCases[] = {
      {60, 10, "x.x.x.x.x."},   // the spectrum's default on a common screen: 50 frames a second
      {60, 16, "xxxxxxxxxx"},   // a tick just faster than the screen loses none to jitter
      {60, 8, "x.x.x.x.x."},
      {60, 5, "x..x..x..x"},
      {144, 10, "xxxxxxxxxx"},  // a fast screen shows every tick
      {0, 10, "x.x.x.x.x."},    // no rate reported: 60 Hz
      {NAN, 10, "x.x.x.x.x."},
      {5000, 10, "x.x.x.x.x."},  // nor a rate no screen has
  };
  for (const auto& c : kCases) EXPECT_EQ(Drawn(c.hz, c.tickMs), c.drawn) << c.hz << " Hz, ticks every " << c.tickMs << " ms";
}

}  // namespace
}  // namespace tavio
