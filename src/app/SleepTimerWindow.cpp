/*
 * Builds the frameless, fixed-size sleep timer window on a skin frame and connects its buttons to
 * the start and cancel actions it was given. ShowPlan and ChosenPlan convert between a SleepPlan
 * and the widgets, using the enum values as the radio button ids and as the combo box data, so
 * each field maps straight back to an enum value. ShowCountdown shows either the countdown text or
 * the not-running label and enables the cancel button only while a timer runs.
 */
#include "app/SleepTimerWindow.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <algorithm>

#include "ui/dialogs/DialogPlacement.h"

namespace tavio {
namespace {

constexpr QSize kWindowSize(380, 318);

// The "倒计时" selector matches the object name given to countdown_.
const QString kStyle = QStringLiteral(R"(
QGroupBox { background: rgba(255,255,255,190); border: 1px solid rgba(80,80,80,120); border-radius: 4px; }
QGroupBox::title { subcontrol-origin: border; subcontrol-position: top left; left: 8px; top: 4px; }
QLabel#倒计时 { background: rgba(20,24,40,170); color: white; border-radius: 4px; font-size: 16px; }
)");

}  // namespace

SleepTimerWindow::SleepTimerWindow(SleepTimerWindowActions actions, QByteArray picture)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("SleepTimerWindow"));
  setWindowTitle(QStringLiteral("定时关机"));
  setFixedSize(kWindowSize);
  setStyleSheet(kStyle);

  auto* when = new QGroupBox(QStringLiteral("何时"), this);
  when->setGeometry(ClientRect(12, 6, 356, 136));
  triggers_ = new QButtonGroup(this);
  const auto addTrigger = [&](SleepTrigger trigger, const QString& caption, int top) {
    auto* radio = new QRadioButton(caption, when);
    radio->setGeometry(12, top, 110, 24);
    // The button id is the trigger's enum value, so checkedId and button() convert directly
    // between buttons and triggers.
    triggers_->addButton(radio, static_cast<int>(trigger));
  };
  addTrigger(SleepTrigger::kAfterMinutes, QStringLiteral("倒计时"), 22);
  minutes_ = new QSpinBox(when);
  // The spin box never goes below 1 minute or above the same cap that StoredPlan applies.
  minutes_->setRange(1, kMaxSleepMinutes);
  minutes_->setSuffix(QStringLiteral(" 分钟后"));
  minutes_->setGeometry(126, 22, 120, 24);
  addTrigger(SleepTrigger::kAtClockTime, QStringLiteral("到时间"), 50);
  clock_ = new QTimeEdit(when);
  clock_->setDisplayFormat(QStringLiteral("HH:mm"));
  clock_->setGeometry(126, 50, 120, 24);
  addTrigger(SleepTrigger::kEndOfSong, QStringLiteral("本曲结束时"), 78);
  addTrigger(SleepTrigger::kEndOfList, QStringLiteral("列表结束时"), 106);

  (new QLabel(QStringLiteral("到时："), this))->setGeometry(ClientRect(16, 152, 48, 24));
  action_ = new QComboBox(this);
  for (SleepAction action : {SleepAction::kStopPlaying, SleepAction::kQuit, SleepAction::kSuspend,
                             SleepAction::kPowerOff}) {
    // The action is stored as item data, so the order of the items does not matter for ShowPlan or
    // ChosenPlan.
    action_->addItem(QString::fromStdString(SleepActionName(action)), static_cast<int>(action));
  }
  action_->setGeometry(ClientRect(64, 152, 140, 24));

  countdown_ = new QLabel(this);
  countdown_->setObjectName(QStringLiteral("倒计时"));
  countdown_->setAlignment(Qt::AlignCenter);
  countdown_->setGeometry(ClientRect(12, 186, 356, 36));
  startButton_ = new QPushButton(QStringLiteral("开始"), this);
  startButton_->setGeometry(ClientRect(180, 232, 88, 30));
  cancelButton_ = new QPushButton(QStringLiteral("取消定时"), this);
  cancelButton_->setGeometry(ClientRect(280, 232, 88, 30));
  connect(startButton_, &QPushButton::clicked, this, [this] {
    // The window only reports the user's choice; the start and cancel actions decide what happens.
    if (actions_.start) actions_.start(ChosenPlan());
  });
  connect(cancelButton_, &QPushButton::clicked, this, [this] {
    if (actions_.cancel) actions_.cancel();
  });
  // Fills the widgets from a default plan and shows the not-running state, with cancel disabled,
  // until the control says otherwise.
  ShowPlan({});
  ShowCountdown({});

  FrameOptions options;
  options.picture = std::move(picture);
  options.fixedSize = true;
  options.flags = kFrameIcon | kFrameTitle | kFrameClose;
  frame_.Attach(*this, std::move(options));
}

// Detaches the frame while the widget is still whole.
SleepTimerWindow::~SleepTimerWindow() { frame_.Detach(); }

void SleepTimerWindow::ShowPlan(const SleepPlan& plan) {
  // A trigger value that has no button leaves the current selection unchanged.
  if (QAbstractButton* trigger = triggers_->button(static_cast<int>(plan.trigger))) trigger->setChecked(true);
  // QSpinBox clamps the value, so 0 is shown as 1.
  minutes_->setValue(plan.minutes);
  // The hour wraps, e.g. 1500 minutes gives 25 % 24 = 1, so 01:00.
  clock_->setTime(QTime(plan.clockMinutes / 60 % 24, plan.clockMinutes % 60));
  // findData returns -1 for an unknown action, and max turns that into the first item.
  action_->setCurrentIndex(std::max(0, action_->findData(static_cast<int>(plan.action))));
}

SleepPlan SleepTimerWindow::ChosenPlan() const {
  SleepPlan plan;
  // With no radio button checked, checkedId is -1, and the plan falls back to trigger 0.
  plan.trigger = static_cast<SleepTrigger>(std::max(0, triggers_->checkedId()));
  plan.minutes = minutes_->value();
  // 07:45 is stored as 7 * 60 + 45 = 465.
  plan.clockMinutes = clock_->time().hour() * 60 + clock_->time().minute();
  plan.action = static_cast<SleepAction>(action_->currentData().toInt());
  return plan;
}

void SleepTimerWindow::ShowCountdown(const QString& countdown) {
  countdown_->setText(countdown.isEmpty() ? QStringLiteral("未定时") : countdown);
  // Cancel is disabled only when no timer runs, i.e. when the countdown text is empty.
  cancelButton_->setEnabled(!countdown.isEmpty());
}

}  // namespace tavio
