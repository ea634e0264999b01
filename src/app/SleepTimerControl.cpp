/*
 * Runs the sleep timer: a plan from the window or from the settings' power-off box goes to timer_,
 * a one-second tick_ checks whether it is due and refreshes the countdown in the window and the
 * tray, and the session's song-end hooks let plans that wait for a song or list end stop playback
 * there. When a plan fires, Disarmed stops the tick and then Carry stops playing and runs the
 * chosen action. settingsArmed_ and settingsMinutes_ are shared by Start, Disarmed and
 * OnSettingsSaved, so that the settings box stays ticked only while its own countdown runs.
 */
#include "app/SleepTimerControl.h"

#include <QTime>
#include <algorithm>

#include "config/ConfigStore.h"
#include "player/PlaybackSession.h"
#include "playlist/PlaylistBoxes.h"
#include "ui/QtText.h"
#include "ui/dialogs/DialogPlacement.h"

namespace tavio {
namespace {

constexpr int kTickMs = 1000;

}  // namespace

// parts_ is declared before timer_, so parts_.clock is already moved in when timer_ takes it; the
// window is only built by MakeWindow when it is first opened.
SleepTimerControl::SleepTimerControl(SleepTimerParts parts)
    : parts_(std::move(parts)),
      timer_(parts_.clock),
      window_(ClosedWindow::Kept, [this] { return MakeWindow(); }) {
  tick_.setInterval(kTickMs);
  QObject::connect(&tick_, &QTimer::timeout, [this] { Tick(); });
  // Returning true tells the session that the plan took this song end; false, with no plan or when
  // SongEnded declines, lets playback go on.
  parts_.session.SetSongEndedHandler([this](bool lastOfList) {
    const std::optional<SleepPlan> plan = timer_.Plan();
    if (!plan || !timer_.SongEnded(lastOfList)) return false;
    Disarmed();
    // The session stops by itself; the rest runs after it has.
    if (plan->action != SleepAction::kStopPlaying) {
      // Using tick_ as the context drops the queued Carry if this object is destroyed first; the
      // zero delay runs it only after the session has finished stopping.
      QTimer::singleShot(0, &tick_, [this, action = plan->action] { Carry(action); });
    }
    return true;
  });
  // Lets the session ask, before it moves on, whether the running plan waits for this song or list
  // end.
  parts_.session.SetStopsAtSongEnd([this](bool lastOfList) { return timer_.WaitsForSongEnd(lastOfList); });
  // A timer never outlives the process: the box says none runs.
  settingsMinutes_ = parts_.config.ReadIntSetting(kConfigIni, kSleepSection, kAutoPowerOffMinutesKey);
  if (parts_.config.ReadBoolSetting(kConfigIni, kSleepSection, kAutoPowerOffKey)) SetAutoPowerOffBox(false);
}

// Clears both session hooks so the session never calls into a destroyed control.
SleepTimerControl::~SleepTimerControl() {
  parts_.session.SetSongEndedHandler(nullptr);
  parts_.session.SetStopsAtSongEnd(nullptr);
}

std::unique_ptr<SleepTimerWindow> SleepTimerControl::MakeWindow() {
  auto window = std::make_unique<SleepTimerWindow>(
      SleepTimerWindowActions{.start = [this](const SleepPlan& plan) { Start(plan); }, .cancel = [this] { Cancel(); }},
      parts_.framePicture);
  CentreOnOwnerScreen(*window, &parts_.mainWindow);
  return window;
}

void SleepTimerControl::OpenWindow() {
  window_.Open([this](SleepTimerWindow& window) {
    // Shows the running plan if there is one, otherwise the last stored choice.
    window.ShowPlan(timer_.Plan().value_or(StoredPlan()));
    ShowCountdown();
    window.Frame().Show();
  });
}

// Rebuilds the last started plan from config; any field that is missing or unreadable keeps the
// SleepPlan default.
SleepPlan SleepTimerControl::StoredPlan() const {
  const ConfigStore& config = parts_.config;
  SleepPlan plan;
  // Out-of-range stored numbers are clamped onto the four enum values, e.g. 7 becomes 3 and -1
  // becomes 0.
  plan.trigger = static_cast<SleepTrigger>(std::clamp(config.ReadIntSetting(kConfigIni, kSleepSection, "方式"), 0, 3));
  plan.action = static_cast<SleepAction>(std::clamp(config.ReadIntSetting(kConfigIni, kSleepSection, "动作"), 0, 3));
  const int minutes = config.ReadIntSetting(kConfigIni, kSleepSection, "分钟");
  // Zero or negative minutes keep the default; too many are capped, e.g. a huge value becomes
  // kMaxSleepMinutes.
  if (minutes > 0) plan.minutes = std::min(minutes, kMaxSleepMinutes);
  const QTime clock = QTime::fromString(QtText(config.ReadSetting(kConfigIni, kSleepSection, "时间")),
                                        QStringLiteral("HH:mm"));
  // "23:30" gives 23 * 60 + 30 = 1410 minutes after midnight.
  if (clock.isValid()) plan.clockMinutes = clock.hour() * 60 + clock.minute();
  return plan;
}

void SleepTimerControl::StorePlan(const SleepPlan& plan) {
  const std::string trigger = std::to_string(static_cast<int>(plan.trigger));
  const std::string action = std::to_string(static_cast<int>(plan.action));
  const std::string minutes = std::to_string(plan.minutes);
  // The reverse of StoredPlan: 1410 gives QTime(23, 30), written as "23:30".
  const std::string clock =
      QTime(plan.clockMinutes / 60, plan.clockMinutes % 60).toString(QStringLiteral("HH:mm")).toStdString();
  // All four keys go in one write, so the stored plan is never half updated.
  parts_.config.WriteSettings(kConfigIni, std::vector<ConfigStore::Setting>{{kSleepSection, "方式", trigger},
                                                                            {kSleepSection, "动作", action},
                                                                            {kSleepSection, "分钟", minutes},
                                                                            {kSleepSection, "时间", clock}});
}

void SleepTimerControl::Start(const SleepPlan& plan) {
  timer_.Start(plan);
  // Stores the plan as timer_ now holds it, not the argument.
  StorePlan(*timer_.Plan());
  // A plan started here replaces one from the settings box, so the box is unticked;
  // OnSettingsSaved sets settingsArmed_ again after calling Start.
  if (settingsArmed_) SetAutoPowerOffBox(false);
  settingsArmed_ = false;
  tick_.start();
  ShowCountdown();
}

void SleepTimerControl::Cancel() {
  timer_.Cancel();
  Disarmed();
}

void SleepTimerControl::Tick() {
  const std::optional<SleepPlan> plan = timer_.Plan();
  // Disarming before Carry stops the tick first, so a slow action cannot trigger a second Carry.
  if (plan && timer_.Due()) {
    Disarmed();
    Carry(plan->action);
    return;
  }
  ShowCountdown();
}

void SleepTimerControl::Disarmed() {
  tick_.stop();
  // Unticks the box only when the ending plan came from it; the countdown then shows that no timer
  // runs.
  if (settingsArmed_) SetAutoPowerOffBox(false);
  settingsArmed_ = false;
  ShowCountdown();
}

void SleepTimerControl::ShowCountdown() {
  const QString countdown = QtText(timer_.Countdown());
  if (SleepTimerWindow* window = window_.Get()) window->ShowCountdown(countdown);
  if (parts_.showCountdown) parts_.showCountdown(countdown);
}

void SleepTimerControl::Carry(SleepAction action) {
  // Every action stops playback first, including kQuit and the power requests.
  parts_.session.Apply(parts_.session.PlayingVariant(), PlayAction::Stop);
  switch (action) {
    case SleepAction::kStopPlaying:
      break;
    case SleepAction::kQuit:
      if (parts_.quit) parts_.quit();
      break;
    case SleepAction::kSuspend:
    case SleepAction::kPowerOff: {
      const bool suspend = action == SleepAction::kSuspend;
      // Uses the bus from parts_ if one was given, otherwise the system bus, and creates it only
      // on the first power request.
      if (!power_) power_ = std::make_unique<SystemPower>(parts_.systemBus.value_or(QDBusConnection::systemBus()));
      power_->Ask(suspend ? SystemPower::Request::kSuspend : SystemPower::Request::kPowerOff,
                 [this, suspend](const QString& refusal) {
                   // An empty refusal means the request was accepted, so no notice is shown.
                   if (refusal.isEmpty()) return;
                   parts_.boxes.Notify(QStringLiteral("定时关机失败！"),
                                       (suspend ? QStringLiteral("系统没有允许待机：")
                                                : QStringLiteral("系统没有允许关机：")) + refusal,
                                       PlaylistBoxes::kErrorIcon);
                 });
      break;
    }
  }
}

void SleepTimerControl::SetAutoPowerOffBox(bool ticked) {
  parts_.config.WriteSetting(kConfigIni, kSleepSection, kAutoPowerOffKey, ticked ? "真" : "假");
}

void SleepTimerControl::OnSettingsSaved() {
  const bool ticked = parts_.config.ReadBoolSetting(kConfigIni, kSleepSection, kAutoPowerOffKey);
  const int minutes = parts_.config.ReadIntSetting(kConfigIni, kSleepSection, kAutoPowerOffMinutesKey);
  // Example: armed with 30 minutes, a save with the box ticked and 45 counts as changed; saving
  // unticked while nothing is armed does not.
  const bool changed = ticked != settingsArmed_ || (ticked && minutes != settingsMinutes_);
  // Stored before the early return so the next save compares against what was just saved.
  settingsMinutes_ = minutes;
  if (!changed) return;
  if (!ticked || minutes < 1) {
    // Ticked without minutes powers off nothing, and says so by unticking.
    if (ticked) SetAutoPowerOffBox(false);
    // Cancel ends whatever plan is running, also one started from the window.
    Cancel();
    return;
  }
  Start({.trigger = SleepTrigger::kAfterMinutes, .minutes = minutes, .action = SleepAction::kPowerOff});
  // Set after Start, which clears it, so that this plan counts as the box's own.
  settingsArmed_ = true;
  SetAutoPowerOffBox(true);
}

}  // namespace tavio
