/*
 * Turns a sleep plan into a deadline read against an injected clock. Start sets deadline_ for the
 * two timed triggers, and Remaining, Due and Countdown compare it with the clock. The song-end
 * triggers are settled through WaitsForSongEnd and SongEnded instead. Due and SongEnded disarm the
 * timer when they return true.
 */
#include "player/SleepTimer.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace tavio {

using std::chrono::system_clock;

system_clock::time_point NextLocalTime(system_clock::time_point now, int clockMinutes) {
  const std::time_t nowSeconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&nowSeconds, &local);
  // Today's date from the local clock with the wanted hour and minute: clockMinutes 1439 gives
  // 23:59.
  local.tm_hour = clockMinutes / 60;
  local.tm_min = clockMinutes % 60;
  local.tm_sec = 0;
  local.tm_isdst = -1;  // the zone decides, also across a change of summer time
  std::time_t at = std::mktime(&local);
  // A time today that is now or already past moves to tomorrow: at 22:00, clockMinutes 480 gives
  // tomorrow 08:00.
  if (at <= nowSeconds) {
    ++local.tm_mday;  // mktime carries it over into the next month or year
    // The first mktime normalised local and may have moved the hour across a summer-time change,
    // so hour and minute are set again.
    local.tm_hour = clockMinutes / 60;
    local.tm_min = clockMinutes % 60;
    local.tm_isdst = -1;
    at = std::mktime(&local);
  }
  return system_clock::from_time_t(at);
}

std::string SleepActionName(SleepAction action) {
  switch (action) {
    case SleepAction::kStopPlaying: return "停止播放";
    case SleepAction::kQuit: return "退出播放器";
    case SleepAction::kSuspend: return "待机";
    case SleepAction::kPowerOff: return "关机";
  }
  return {};
}

SleepTimer::SleepTimer(Clock now) : now_(std::move(now)) {}

void SleepTimer::Start(SleepPlan plan) {
  // Example: minutes 0 becomes 1 and 5000 becomes 1440; clockMinutes -5 becomes 0 and 2000 becomes
  // 1439.
  plan.minutes = std::clamp(plan.minutes, 1, kMaxSleepMinutes);
  plan.clockMinutes = std::clamp(plan.clockMinutes, 0, kMaxSleepMinutes - 1);
  const system_clock::time_point now = now_();
  // The song-end triggers leave deadline_ as it was; Remaining never reads it for them.
  if (plan.trigger == SleepTrigger::kAfterMinutes) deadline_ = now + std::chrono::minutes(plan.minutes);
  if (plan.trigger == SleepTrigger::kAtClockTime) deadline_ = NextLocalTime(now, plan.clockMinutes);
  plan_ = plan;
}

void SleepTimer::Cancel() { plan_.reset(); }

std::optional<std::chrono::seconds> SleepTimer::Remaining() const {
  if (!plan_ || (plan_->trigger != SleepTrigger::kAfterMinutes && plan_->trigger != SleepTrigger::kAtClockTime)) {
    return std::nullopt;
  }
  // Rounded up: the countdown shows 00:00:00 only at the moment itself.
  const auto left = std::chrono::ceil<std::chrono::seconds>(deadline_ - now_());
  // A passed deadline reads as 0, which is what makes Due fire.
  return std::max(left, std::chrono::seconds(0));
}

bool SleepTimer::Due() {
  const std::optional<std::chrono::seconds> left = Remaining();
  // Resetting plan_ makes every later call return false, so a plan fires once.
  if (!left || left->count() > 0) return false;
  plan_.reset();
  return true;
}

bool SleepTimer::WaitsForSongEnd(bool lastOfList) const {
  return plan_ && (plan_->trigger == SleepTrigger::kEndOfSong ||
                   (plan_->trigger == SleepTrigger::kEndOfList && lastOfList));
}

bool SleepTimer::SongEnded(bool lastOfList) {
  const bool waited = WaitsForSongEnd(lastOfList);
  if (waited) plan_.reset();
  return waited;
}

std::string SleepTimer::Countdown() const {
  if (!plan_) return {};
  std::string when;
  if (const std::optional<std::chrono::seconds> left = Remaining()) {
    const long long seconds = left->count();
    char text[64];  // room for any hour count a long long holds
    std::snprintf(text, sizeof text, "剩余 %02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    when = text;
  } else {
    // plan_ is set here, so an empty Remaining means one of the two song-end triggers.
    when = plan_->trigger == SleepTrigger::kEndOfSong ? "本曲结束时" : "列表结束时";
  }
  return when + " " + SleepActionName(plan_->action);
}

}  // namespace tavio
