#pragma once
// The sleep timer's window "定时关机" on the skinned frame: when (after some
// minutes, at a clock time, at the end of the song or of the list), what
// (stop playing, quit, suspend, power off), the countdown, and the buttons
// "开始" and "取消定时". It shows and asks; SleepTimerControl decides.

#include <QByteArray>
#include <QWidget>
#include <functional>

#include "player/SleepTimer.h"
#include "ui/dialogs/SkinFrame.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimeEdit;

namespace tavio {

struct SleepTimerWindowActions {
  std::function<void(const SleepPlan& plan)> start;
  std::function<void()> cancel;
};

class SleepTimerWindow : public QWidget {
 public:
  SleepTimerWindow(SleepTimerWindowActions actions, QByteArray picture);
  ~SleepTimerWindow() override;

  // The fields show plan (the last choice, or the running one).
  void ShowPlan(const SleepPlan& plan);
  SleepPlan ChosenPlan() const;
  // The countdown line; empty: the timer is not running.
  void ShowCountdown(const QString& countdown);

  QSpinBox& MinutesBox() const { return *minutes_; }
  QTimeEdit& ClockBox() const { return *clock_; }
  QComboBox& ActionBox() const { return *action_; }
  QButtonGroup& Triggers() const { return *triggers_; }
  QLabel& Countdown() const { return *countdown_; }
  QPushButton& StartButton() const { return *startButton_; }
  QPushButton& CancelButton() const { return *cancelButton_; }
  SkinFrame& Frame() { return frame_; }

 private:
  SleepTimerWindowActions actions_;
  SkinFrame frame_;
  QButtonGroup* triggers_;
  QSpinBox* minutes_;
  QTimeEdit* clock_;
  QComboBox* action_;
  QLabel* countdown_;
  QPushButton* startButton_;
  QPushButton* cancelButton_;
};

}  // namespace tavio
