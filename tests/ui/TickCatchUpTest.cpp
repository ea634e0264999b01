// Which ticks of an animation run at each wake, and how often it wakes.
#include "ui/TickCatchUp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tavio {
namespace {

using std::chrono::milliseconds;

// The ticks run at wakes spaced wakeMs apart (first at 0), as the ages in
// milliseconds of each wake's ticks: "0|3,0|..." ("-" for a wake with none).
std::string Runs(int tickMs, std::initializer_list<int> wakesMs) {
  TickCatchUp ticks{milliseconds(tickMs)};
  const TickCatchUp::Clock::time_point start{};
  std::string runs;
  for (int wake : wakesMs) {
    if (!runs.empty()) runs += '|';
    const auto ages = ticks.Due(start + milliseconds(wake));
    if (ages.empty()) runs += '-';
    for (std::size_t i = 0; i < ages.size(); ++i) {
      runs += (i ? "," : "") + std::to_string(std::chrono::duration_cast<milliseconds>(ages[i]).count());
    }
  }
  return runs;
}

TEST(TickCatchUp, EachWakeRunsTheTicksDueSinceTheLastAtTheirOwnAge) {
  const struct {
    int tickMs;
    std::initializer_list<int> wakesMs;
    const char* runs;
  } kCases[] = {
      // The spectrum's default on a 60 Hz screen: one or two ticks a wake, none lost.
      {10, {0, 17, 34, 51, 68}, "0|7|14,4|11,1|8"},
      {10, {0, 5, 10}, "0|-|0"},                         // a wake before the next tick runs none
      {30, {0, 17, 34, 51, 68}, "0|-|4|-|8"},            // a slow tick: some wakes have nothing to draw
      {10, {0, 200}, "0|70,60,50,40,30,20,10,0"},          // a stall: only the last few ticks run
      {10, {0, 200, 210}, "0|70,60,50,40,30,20,10,0|0"},  // and the schedule goes on from there
  };
  for (const auto& c : kCases) EXPECT_EQ(Runs(c.tickMs, c.wakesMs), c.runs) << c.tickMs;
}

TEST(TickCatchUp, RestartRunsOneTickAtTheNextWake) {
  TickCatchUp ticks{milliseconds(10)};
  const TickCatchUp::Clock::time_point start{};
  ticks.Due(start);
  ticks.Restart();  // e.g. the view was hidden for a while
  EXPECT_EQ(ticks.Due(start + milliseconds(500)).size(), 1u);
  EXPECT_EQ(ticks.Due(start + milliseconds(505)).size(), 0u);
  EXPECT_EQ(ticks.Due(start + milliseconds(510)).size(), 1u);
}

TEST(TickCatchUp, WakesOncePerRefreshButNeverFasterThanTheTick) {
  EXPECT_EQ(TickCatchUp::WakeIntervalMs(10, 60), 17);
  EXPECT_EQ(TickCatchUp::WakeIntervalMs(10, 144), 10);
  EXPECT_EQ(TickCatchUp::WakeIntervalMs(5, 144), 7);
  EXPECT_EQ(TickCatchUp::WakeIntervalMs(30, 60), 30);
  for (double bogus : {0.0, -1.0, 5.0, 1e6, std::nan("")}) EXPECT_EQ(TickCatchUp::WakeIntervalMs(10, bogus), 17);
  EXPECT_EQ(TickCatchUp::WakeIntervalMs(0, 60), 0) << "no tick, no timer";
}

}  // namespace
}  // namespace tavio
