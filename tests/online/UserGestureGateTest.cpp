// What a page may do on its own, and what only after the user's input.

#include "online/UserGestureGate.h"

#include <gtest/gtest.h>

namespace tavio {
namespace {

using namespace std::chrono_literals;
using Clock = UserGestureGate::Clock;

TEST(UserGestureGate, EachInputLetsOneRequestThroughWhileItIsRecent) {
  const Clock::time_point t0{};
  UserGestureGate gate;
  EXPECT_FALSE(gate.HasGesture(t0 + 1s));
  EXPECT_FALSE(gate.TakeGesture(t0 + 1s)) << "nothing the user did";

  gate.NoteUserInput(t0 + 1s);
  EXPECT_TRUE(gate.HasGesture(t0 + 1s + 200ms));
  EXPECT_TRUE(gate.HasGesture(t0 + 1s + 200ms)) << "asking does not use it";
  EXPECT_TRUE(gate.TakeGesture(t0 + 1s + 300ms));
  EXPECT_FALSE(gate.TakeGesture(t0 + 1s + 350ms)) << "the page's second request of the same click";

  // A press and its release are one input; the input goes stale.
  gate.NoteUserInput(t0 + 2s);
  gate.NoteUserInput(t0 + 2s + 80ms);
  EXPECT_FALSE(gate.HasGesture(t0 + 2s + 80ms + UserGestureGate::kGestureLife + 1ms));
  EXPECT_FALSE(gate.TakeGesture(t0 + 2s + 80ms + UserGestureGate::kGestureLife + 1ms));
  EXPECT_FALSE(gate.HasGesture(t0 + 1s)) << "an input after the request does not count for it";
}

TEST(UserGestureGate, TheDesktopsBrowserOpensOncePerInputAndSecond) {
  const Clock::time_point t0{};
  UserGestureGate gate;
  // A page opening a link every 50 ms for 10 s, the user clicking every 250 ms.
  int launches = 0;
  for (auto t = 0ms; t < 10s; t += 50ms) {
    if (t % 250ms == 0ms) gate.NoteUserInput(t0 + t);
    launches += gate.TakeDesktopLaunch(t0 + t + 10ms) ? 1 : 0;
  }
  EXPECT_EQ(launches, 10) << "at most one a second";

  UserGestureGate quiet;
  for (auto t = 0ms; t < 10s; t += 50ms) EXPECT_FALSE(quiet.TakeDesktopLaunch(t0 + t)) << "none without the user";

  UserGestureGate refused;
  refused.NoteUserInput(t0);
  EXPECT_TRUE(refused.TakeDesktopLaunch(t0 + 10ms));
  refused.NoteUserInput(t0 + 500ms);
  EXPECT_FALSE(refused.TakeDesktopLaunch(t0 + 510ms)) << "a second click within the second";
  EXPECT_FALSE(refused.TakeGesture(t0 + 520ms)) << "and the refused request used its input";
}

}  // namespace
}  // namespace tavio
