/*
 * Tests the sleep timer against a clock the fixture owns: the timer reads time through a lambda
 * returning the fixture's `now`, so each test moves time by adding to `now`, and SetUp pins TZ to
 * UTC so local times match the UTC times `At` builds. The tests check the countdown text, that
 * `Due` fires once and disarms, that a clock-time trigger picks the next occurrence, and that
 * end-of-song and end-of-list triggers ignore the clock and wait for `SongEnded`.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "player/SleepTimer.h"

namespace tavio {
namespace {

using namespace std::chrono_literals;
using std::chrono::system_clock;

// A local time in UTC, so the test means the same in every zone.
system_clock::time_point At(int year, int month, int day, int hour, int minute, int second = 0) {
  // timegm reads these fields as UTC, so the time point does not depend on the zone even though
  // `now` is set before SetUp runs.
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  return system_clock::from_time_t(timegm(&local));
}

class SleepTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Setting TZ and calling tzset makes the timer's local-time arithmetic agree with the UTC
    // times built by At.
    setenv("TZ", "UTC", 1);
    tzset();
  }
  system_clock::time_point now = At(2026, 12, 31, 23, 0);
  SleepTimer timer{[this] { return now; }};
};

TEST_F(SleepTimerTest, AfterMinutesCountsDownAndFiresOnce) {
  EXPECT_FALSE(timer.Armed());
  EXPECT_EQ(timer.Countdown(), "");
  timer.Start({.trigger = SleepTrigger::kAfterMinutes, .minutes = 90, .action = SleepAction::kPowerOff});
  EXPECT_EQ(timer.Countdown(), "剩余 01:30:00 关机");
  // 90 minutes less 89:59.5 leaves half a second, which the countdown shows as 00:00:01, not
  // 00:00:00.
  now += 89min + 59s + 500ms;
  EXPECT_EQ(timer.Countdown(), "剩余 00:00:01 关机") << "rounded up";
  EXPECT_FALSE(timer.Due());
  now += 500ms;
  EXPECT_TRUE(timer.Due());
  EXPECT_FALSE(timer.Armed());
  EXPECT_FALSE(timer.Due()) << "once";

  timer.Start({.trigger = SleepTrigger::kAfterMinutes, .minutes = 0});
  EXPECT_EQ(timer.Remaining(), 60s) << "held to at least a minute";
  timer.Cancel();
  now += 2h;
  EXPECT_FALSE(timer.Due()) << "cancelled";
}

TEST_F(SleepTimerTest, AClockTimeIsTheNextOneToCome) {
  const struct {
    int clockMinutes;
    std::chrono::seconds left;
  } cases[] = {
      {23 * 60 + 30, 30min},   // later today
      {23 * 60, 24h},          // now: tomorrow at the same time
      {6 * 60 + 15, 7h + 15min},  // after midnight, into the new year
  };
  for (const auto& c : cases) {
    // `now` is 23:00 on 31 December, so 23:30 is 30 minutes away, 23:00 itself counts as tomorrow
    // (24 hours), and 06:15 is 7h15m away in the new year.
    timer.Start({.trigger = SleepTrigger::kAtClockTime, .clockMinutes = c.clockMinutes});
    EXPECT_EQ(timer.Remaining(), c.left) << c.clockMinutes;
  }
  EXPECT_EQ(NextLocalTime(now, 6 * 60 + 15), At(2027, 1, 1, 6, 15));
}

TEST_F(SleepTimerTest, TheEndOfASongOrOfTheListStopsWhatWaitsForIt) {
  timer.Start({.trigger = SleepTrigger::kEndOfList, .action = SleepAction::kQuit});
  EXPECT_EQ(timer.Countdown(), "列表结束时 退出播放器");
  EXPECT_FALSE(timer.Remaining());
  now += 48h;
  EXPECT_FALSE(timer.Due()) << "no clock involved";
  // A song end that is not the list's last leaves an end-of-list timer armed; only
  // `SongEnded(true)` fires it.
  EXPECT_FALSE(timer.SongEnded(false));
  EXPECT_TRUE(timer.SongEnded(true));
  EXPECT_FALSE(timer.Armed());
  EXPECT_FALSE(timer.SongEnded(true)) << "nothing waits any more";

  timer.Start({.trigger = SleepTrigger::kEndOfSong});
  EXPECT_EQ(timer.Countdown(), "本曲结束时 停止播放");
  // An end-of-song timer fires on any song end, even one that is not the last.
  EXPECT_TRUE(timer.SongEnded(false));
}

}  // namespace
}  // namespace tavio
