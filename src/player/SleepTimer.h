#pragma once
// The sleep timer "定时关机": after a number of minutes, at a clock time, or
// when the current song or the list ends, it does one thing: stop playing,
// quit the player, suspend or power off the computer. Only the deciding is
// here; the owner polls Due() once a second, tells the timer where songs end,
// and carries out the action. The clock is injected, so tests never wait.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace tavio {

enum class SleepTrigger { kAfterMinutes, kAtClockTime, kEndOfSong, kEndOfList };
enum class SleepAction { kStopPlaying, kQuit, kSuspend, kPowerOff };

struct SleepPlan {
  SleepTrigger trigger = SleepTrigger::kAfterMinutes;
  int minutes = 30;       // kAfterMinutes: 1 to 1440
  int clockMinutes = 0;   // kAtClockTime: minutes after local midnight, 0 to 1439
  SleepAction action = SleepAction::kStopPlaying;
};
inline constexpr int kMaxSleepMinutes = 24 * 60;

class SleepTimer {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  explicit SleepTimer(Clock now = [] { return std::chrono::system_clock::now(); });

  // Arms the timer with plan (its numbers held to their ranges); replaces a running plan.
  void Start(SleepPlan plan);
  void Cancel();
  bool Armed() const { return plan_.has_value(); }
  const std::optional<SleepPlan>& Plan() const { return plan_; }

  // The time left of a timed plan, never below zero; nothing for the other triggers.
  std::optional<std::chrono::seconds> Remaining() const;
  // True once, when a timed plan's moment has come; the timer is then disarmed.
  bool Due();
  // A song ended (lastOfList: it was the list's last): true when the plan
  // waited for that, the timer is then disarmed and the player must not go on.
  bool SongEnded(bool lastOfList);
  // Whether SongEnded would be true, asked without disarming.
  bool WaitsForSongEnd(bool lastOfList) const;

  // What the window and the tray show: "剩余 01:02:03", "本曲结束时",
  // "列表结束时", followed by the action; empty when not armed.
  std::string Countdown() const;

 private:
  Clock now_;
  std::optional<SleepPlan> plan_;
  std::chrono::system_clock::time_point deadline_;
};

// The next moment, after now, at which the local clock shows clockMinutes.
std::chrono::system_clock::time_point NextLocalTime(std::chrono::system_clock::time_point now, int clockMinutes);
// "停止播放", "退出播放器", "待机", "关机".
std::string SleepActionName(SleepAction action);

}  // namespace tavio
