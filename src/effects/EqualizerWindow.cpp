/*
 * Builds the equalizer window and ties its sliders, switch, reset button and preset box to
 * EqualizerState, MasterVolume, UserPresets and the owner's playback-volume callback. Each slider
 * handler updates the state or volume first, then the labels and the preset display, then writes
 * its key through writer_. writer_ throttles while a slider is dragged and is flushed on release,
 * before resets and preset loads, and on close. The band group's title records whether the switch
 * is on. shownUserPresets_ mirrors the box entries after the built-ins, so a box index maps onto
 * it by subtracting one for the heading and then the built-in count.
 */
#include "effects/EqualizerWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QSignalBlocker>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <string>

#include "config/ConfigStore.h"
#include "effects/EqualizerEffects.h"
#include "effects/EqualizerState.h"
#include "effects/MasterVolume.h"
#include "playback/PlaybackEngine.h"
#include "ui/ResourcePack.h"
#include "ui/dialogs/DialogPlacement.h"
#include "ui/dialogs/NoticeBox.h"
#include "ui/dialogs/SystemSound.h"

namespace tavio {
namespace {

constexpr std::string_view kMasterKey = "系统音量";
constexpr std::string_view kVolumeSection = "全局配置";
constexpr std::string_view kVolumeKey = "音量";
constexpr int kFadeStep = 25;

QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QImage Picture(const ResourcePack& resources, std::string_view name) {
  const std::string bytes = resources.GetResource(name);
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()));
}

// Sets a slider and its label without running the slider's handler.
void ShowPosition(QSlider& slider, QLabel& label, int position) {
  const QSignalBlocker blocker(slider);
  slider.setValue(position);
  label.setNum(slider.value());
}

}  // namespace

// parts_ is declared before writer_ and userPresets_, so it is initialised before they take
// parts_.config from it.
EqualizerWindow::EqualizerWindow(EqualizerWindowParts parts)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      parts_(std::move(parts)),
      writer_(parts_.config),
      userPresets_(parts_.config) {
  setObjectName(QStringLiteral("EqualizerWindow"));
  setWindowTitle(QStringLiteral("均衡器控制台"));
  resize(kEqualizerWindowSize);

  FrameOptions options;
  options.picture = SkinFramePicture(parts_.config.runDirectory());
  options.flags = kFrameIcon | kFrameTitle | kFrameClose;
  options.fixedSize = true;
  options.alpha = 235;
  options.fadeStep = kFadeStep;
  options.handler = [this](const FrameEvent& event) { OnFrameEvent(event); };
  frame_.Attach(*this, std::move(options));

  controls_ = BuildEqualizerControls(*this);
  // The switch starts with the on picture; ShowSwitchedOn or ShowSwitchedOff below sets the real
  // one.
  const QImage on = Picture(parts_.resources, "均衡器开2.png");
  switchButton_.Create(frame_, QRectF(kSwitchShape), on, on);
  switchButton_.SetCursor(Qt::PointingHandCursor);
  resetButton_.Create(frame_, QRectF(kResetButton), QStringLiteral("恢复初始化"));

  // The switch as "状态" leaves it; the positions first, so switching on applies them.
  parts_.state.LoadPositions();
  // Either branch also calls the state's switch, which applies the gains or 0 dB to the playing
  // stream and rewrites "状态".
  if (parts_.state.SwitchedOnInSettings()) {
    ShowSwitchedOn();
  } else {
    ShowSwitchedOff();
  }
  // Without EQ.ini the band and master sliders keep the defaults BuildEqualizerControls gave them.
  if (HasEqualizerSettings(parts_.config)) {
    ShowBandPositions();
    ShowPosition(*controls_.masterSlider, *controls_.masterLabel,
                 parts_.config.ReadIntSetting(kEqIni, kEqualizerSection, kMasterKey));
  }
  // The playback volume is the player's, whether or not EQ.ini exists.
  ShowPlaybackVolume(parts_.config.ReadIntSetting(kConfigIni, kVolumeSection, kVolumeKey));
  // Once the server reports Ready, the master slider follows it rather than the value from EQ.ini.
  ShowMasterVolume();

  // Handlers are connected after the initial values are shown, and ShowPosition blocks signals
  // anyway, so construction writes no slider keys.
  for (int band = 1; band <= kEqualizerBands; ++band) {
    connect(controls_.bandSliders[band - 1], &QSlider::valueChanged, this,
            [this, band](int position) { OnBandMoved(band, position); });
  }
  connect(controls_.masterSlider, &QSlider::valueChanged, this, &EqualizerWindow::OnMasterMoved);
  connect(controls_.playbackSlider, &QSlider::valueChanged, this, &EqualizerWindow::OnPlaybackMoved);
  // Every slider, whether band, master or playback, flushes the pending throttled write at the end
  // of a drag.
  for (QSlider* slider : findChildren<QSlider*>()) {
    connect(slider, &QSlider::sliderReleased, this, [this] { writer_.Flush(); });
  }
  // The end of a drag: its owner writes the last value now.
  connect(controls_.playbackSlider, &QSlider::sliderReleased, this, [this] {
    if (parts_.playbackVolumeChanged) parts_.playbackVolumeChanged(controls_.playbackSlider->value(), false);
  });
  // The handler captures this, so closeEvent and the destructor both remove it.
  parts_.master.SetChangeHandler([this] { ShowMasterVolume(); });

  FillPresetBox();
  // activated fires only on a user choice, not on setCurrentIndex, so the index changes made
  // elsewhere do not reload curves.
  connect(controls_.presetBox, &QComboBox::activated, this, &EqualizerWindow::OnPresetChosen);
  connect(controls_.savePresetButton, &QPushButton::clicked, this, &EqualizerWindow::SavePreset);
  connect(controls_.removePresetButton, &QPushButton::clicked, this, &EqualizerWindow::RemovePreset);
}

// Clears the handler again in case the window is deleted without being closed.
EqualizerWindow::~EqualizerWindow() { parts_.master.SetChangeHandler({}); }

void EqualizerWindow::Open(const QWidget* owner) {
  CentreOnOwnerScreen(*this, owner);
  frame_.Show();
  raise();
  activateWindow();
}

void EqualizerWindow::closeEvent(QCloseEvent* event) {
  // Flushing first makes every waiting key reach the disk before closed_ runs.
  writer_.Flush();
  parts_.master.SetChangeHandler({});
  QWidget::closeEvent(event);
  if (closed_) closed_();
}

void EqualizerWindow::OnFrameEvent(const FrameEvent& event) {
  // Only left-button releases act; argument carries the id of the frame button that was released
  // on.
  if (event.message != kLeftRelease) return;
  if (event.argument == switchButton_.Id()) {
    ToggleSwitch();
  } else if (event.argument == resetButton_.Id()) {
    Reset();
  }
}

void EqualizerWindow::ShowSwitchedOn() {
  controls_.bandGroup->setTitle(FromView(kSwitchedOnCaption));
  for (QSlider* slider : controls_.bandSliders) slider->setEnabled(true);
  const QImage on = Picture(parts_.resources, "均衡器开2.png");
  switchButton_.SetPictures(on, on);
  switchButton_.SetTooltip(QStringLiteral("均衡器已开启"));
  update();
  parts_.state.SwitchEqualizerOn();
}

void EqualizerWindow::ShowSwitchedOff() {
  controls_.bandGroup->setTitle(FromView(kSwitchedOffCaption));
  for (QSlider* slider : controls_.bandSliders) slider->setEnabled(false);
  switchButton_.SetPictures(Picture(parts_.resources, "均衡器关1.png"), Picture(parts_.resources, "均衡器关2.png"));
  switchButton_.SetTooltip(QStringLiteral("均衡器已关闭"));
  update();
  parts_.state.SwitchEqualizerOff();
}

void EqualizerWindow::ToggleSwitch() {
  // The title is set only by ShowSwitchedOn and ShowSwitchedOff, so the off caption means the
  // equalizer is off now.
  if (controls_.bandGroup->title() == FromView(kSwitchedOffCaption)) {
    ShowSwitchedOn();
  } else {
    ShowSwitchedOff();
  }
}

void EqualizerWindow::Reset() {
  // A value still waiting to be written must not land over the reset keys.
  writer_.Flush();
  parts_.state.Reset();
  ShowBandPositions();
  // Index 0 is the heading "预设", since no preset was chosen.
  controls_.presetBox->setCurrentIndex(0);
  ShowPresetButtons();
  ShowNoticeBox(this, QStringLiteral("均衡器恢复成功！"), 0, QStringLiteral("恢复成功！"), kSuccessIcon);
}

void EqualizerWindow::OnBandMoved(int band, int position) {
  // The state moves first so that ShowPreset compares the new positions.
  parts_.state.MoveBand(band, position);
  ShowPreset();
  // A moved band makes a curve of its own: the box no longer names it.
  controls_.presetBox->setCurrentIndex(0);
  ShowPresetButtons();
  // The key gets the slider's value as given; MoveBand clamped only the state's copy.
  WriteSliderKey(*controls_.bandSliders[band - 1], kEqIni, kEqualizerSection, kBands[band - 1].key, position);
  controls_.bandLabels[band - 1]->setNum(position);
}

void EqualizerWindow::OnMasterMoved(int percent) {
  WriteSliderKey(*controls_.masterSlider, kEqIni, kEqualizerSection, kMasterKey, percent);
  controls_.masterLabel->setNum(percent);
  // The server's answer comes back through the change handler and ShowMasterVolume.
  parts_.master.SetPercent(percent);
}

void EqualizerWindow::OnPlaybackMoved(int percent) {
  controls_.playbackLabel->setNum(percent);
  // isSliderDown tells the owner more steps follow; the release handler sends the final value with
  // false.
  if (parts_.playbackVolumeChanged) parts_.playbackVolumeChanged(percent, controls_.playbackSlider->isSliderDown());
}

void EqualizerWindow::ShowPlaybackVolume(int percent) {
  ShowPosition(*controls_.playbackSlider, *controls_.playbackLabel, percent);
}

void EqualizerWindow::ShowMasterVolume() {
  QSlider& slider = *controls_.masterSlider;
  const MasterVolume::Status status = parts_.master.CurrentStatus();
  // Connecting keeps the slider enabled with no tip; only Unavailable disables it.
  slider.setEnabled(status != MasterVolume::Status::Unavailable);
  slider.setToolTip(status == MasterVolume::Status::Unavailable ? QString::fromUtf8(kMasterUnavailableTip) : QString());
  if (status == MasterVolume::Status::Ready) {
    // The user's hand wins over the server's echo of earlier steps.
    if (!slider.isSliderDown()) ShowPosition(slider, *controls_.masterLabel, parts_.master.Percent());
  } else if (controls_.masterLabel->text() != QString::number(slider.value())) {
    controls_.masterLabel->setNum(slider.value());
  }
}

void EqualizerWindow::ShowBandPositions() {
  for (int band = 1; band <= kEqualizerBands; ++band) {
    ShowPosition(*controls_.bandSliders[band - 1], *controls_.bandLabels[band - 1], parts_.state.Positions()[band - 1]);
  }
  ShowPreset();
}

// The user's preset with these very positions, else the built-in one the middle bands match, else "音效：自定义".
void EqualizerWindow::ShowPreset() {
  // User presets are checked first and need all fifteen positions equal; the first match in list
  // order wins.
  for (const UserPreset& preset : shownUserPresets_) {
    if (preset.positions == parts_.state.Positions()) {
      controls_.presetLabel->setText(QString::fromStdString(std::string(kPresetCaptionPrefix) + preset.name));
      return;
    }
  }
  controls_.presetLabel->setText(FromView(parts_.state.PresetCaption()));
}

void EqualizerWindow::FillPresetBox(const QString& shown) {
  QComboBox& box = *controls_.presetBox;
  // Signals are blocked so that clearing and refilling the box runs no index handlers.
  const QSignalBlocker quiet(box);
  box.clear();
  box.addItem(QStringLiteral("预设"));
  for (const MiddleBandPreset& preset : BuiltInPresets()) box.addItem(FromView(PresetName(preset)));
  // Reloaded from the file on each fill, so shownUserPresets_ and the box entries stay aligned for
  // index arithmetic.
  shownUserPresets_ = userPresets_.Load();
  for (const UserPreset& preset : shownUserPresets_) box.addItem(QString::fromStdString(preset.name));
  // findText gives -1 for a name not in the box, such as the empty default, and max turns that
  // into the heading.
  box.setCurrentIndex(std::max(0, box.findText(shown)));
  ShowPreset();
  ShowPresetButtons();
}

void EqualizerWindow::OnPresetChosen(int index) {
  const int builtIns = static_cast<int>(BuiltInPresets().size());
  // With, say, 10 built-ins and 2 user presets, indexes 1-10 are built-ins and 11-12 the user's
  // (12 gives shownUserPresets_[1]); 0, the heading, or anything past 12 is ignored.
  if (index <= 0 || index > builtIns + static_cast<int>(shownUserPresets_.size())) return;
  // A value still waiting to be written must not land over the preset's keys.
  writer_.Flush();
  // ApplyPositions writes all fifteen band keys at once; the box stays on the chosen entry.
  parts_.state.ApplyPositions(index <= builtIns ? PositionsOf(BuiltInPresets()[index - 1])
                                                : shownUserPresets_[index - 1 - builtIns].positions);
  ShowBandPositions();
  ShowPresetButtons();
}

void EqualizerWindow::SavePreset() {
  std::optional<QString> name;
  // An owner-supplied dialog replaces the desktop one; nullopt or a cancelled desktop dialog saves
  // nothing.
  if (parts_.askPresetName) {
    name = parts_.askPresetName(this);
  } else {
    bool ok = false;
    const QString text = QInputDialog::getText(this, QStringLiteral("存为预设"), QStringLiteral("预设名称："),
                                               QLineEdit::Normal, QString(), &ok);
    if (ok) name = text;
  }
  if (!name) return;
  // toStdString gives UTF-8, the bytes the name-length limit counts.
  const std::string text = name->toStdString();
  switch (userPresets_.Save(text, parts_.state.Positions())) {
    case PresetSave::kSaved:
    case PresetSave::kReplaced:
      // The box is refilled from the file and set to the trimmed name, so it shows the preset just
      // saved.
      FillPresetBox(name->trimmed());
      break;
    case PresetSave::kInvalidName:
      ShowNoticeBox(this, QStringLiteral("预设名称不能为空，也不能换行或过长。"), 0, QStringLiteral("保存失败！"),
                    kErrorIcon);
      break;
    case PresetSave::kBuiltInName:
      ShowNoticeBox(this, QStringLiteral("已有同名的内置预设，请换一个名称。"), 0, QStringLiteral("保存失败！"),
                    kErrorIcon);
      break;
  }
}

void EqualizerWindow::RemovePreset() {
  // Example with 10 built-ins: box index 11 gives user 0, while the heading or a built-in gives a
  // negative value and returns.
  const int user = controls_.presetBox->currentIndex() - 1 - static_cast<int>(BuiltInPresets().size());
  if (user < 0 || user >= static_cast<int>(shownUserPresets_.size())) return;
  userPresets_.Remove(shownUserPresets_[static_cast<std::size_t>(user)].name);
  // No name is passed, so the box returns to the heading.
  FillPresetBox();
}

// Only the user's own presets can be removed.
void EqualizerWindow::ShowPresetButtons() {
  controls_.removePresetButton->setEnabled(controls_.presetBox->currentIndex() >
                                           static_cast<int>(BuiltInPresets().size()));
}

void EqualizerWindow::WriteSliderKey(const QSlider& slider, std::string_view file, std::string_view section,
                                     std::string_view key, int value) {
  const std::string text = std::to_string(value);
  // A slider held down is being dragged, so the throttled path is used; keyboard, wheel or click
  // steps write at once.
  if (slider.isSliderDown()) {
    writer_.WriteWhileDragging(file, section, key, text);
  } else {
    writer_.Write(file, section, key, text);
  }
}

}  // namespace tavio
