#pragma once
// The equalizer window "均衡器控制台": fifteen band sliders with their values
// and the preset they match, the switch that turns the equalizer on and off,
// the reset button, the preset box with the user's own presets (kept in
// EQ.ini, see UserPresets), and two volume sliders: the sound server's master volume
// and the player's playback volume. A skinned dialog on the user-interface thread.
//
// Keeping one window at a time is the owner's job: it creates the window,
// calls Open, and is told through the closed handler once the window has
// closed (delete it from a queued call, not from inside the handler).
// Slider keys go through a throttled writer; everything waiting is on disk
// before the closed handler runs.

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "config/ThrottledSettingWriter.h"
#include "effects/EqualizerControls.h"
#include "effects/EqualizerPresets.h"
#include "ui/dialogs/FrameControls.h"
#include "ui/dialogs/SkinFrame.h"

class QSlider;

namespace tavio {

class ConfigStore;
class EqualizerEffects;
class EqualizerState;
class MasterVolume;
class PlaybackEngine;
class ResourcePack;

struct EqualizerWindowParts {
  ConfigStore& config;
  PlaybackEngine& engine;
  EqualizerEffects& effects;  // the current stream's effects, the ones state drives
  EqualizerState& state;
  MasterVolume& master;
  const ResourcePack& resources;
  // The playback volume slider moved to this percentage; dragging: more
  // steps follow. Its owner plays and keeps it, and the window shows it
  // back through ShowPlaybackVolume like any change made elsewhere.
  std::function<void(int percent, bool dragging)> playbackVolumeChanged;
  // Asks the name of a new preset of the user's; nothing on cancel. Null: the desktop's text dialog.
  std::function<std::optional<QString>(QWidget* parent)> askPresetName = nullptr;
};

inline constexpr const char* kMasterUnavailableTip = "无法连接声音服务器，系统音量不可调节";

class EqualizerWindow : public QWidget {
 public:
  explicit EqualizerWindow(EqualizerWindowParts parts);
  ~EqualizerWindow() override;

  // Shows the window, fading in, in the middle of the owner's screen.
  void Open(const QWidget* owner = nullptr);
  void SetClosedHandler(std::function<void()> handler) { closed_ = std::move(handler); }

  // The playback volume, changed here or elsewhere (the wheel, the volume popup).
  void ShowPlaybackVolume(int percent);

  const EqualizerControls& Controls() const { return controls_; }
  const FrameImageButton& SwitchButton() const { return switchButton_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void OnFrameEvent(const FrameEvent& event);
  void ShowSwitchedOn();
  void ShowSwitchedOff();
  void ToggleSwitch();
  void Reset();
  void OnBandMoved(int band, int position);
  void OnMasterMoved(int percent);
  void OnPlaybackMoved(int percent);
  void ShowMasterVolume();
  void ShowBandPositions();
  void ShowPreset();
  // The preset box: "预设", the built-in presets, then the user's.
  void FillPresetBox(const QString& shown = {});
  void OnPresetChosen(int index);
  void SavePreset();
  void RemovePreset();
  void ShowPresetButtons();
  // Writes a slider's key: throttled while it is dragged, at once otherwise.
  void WriteSliderKey(const QSlider& slider, std::string_view file, std::string_view section, std::string_view key,
                      int value);

  EqualizerWindowParts parts_;
  ThrottledSettingWriter writer_;
  UserPresets userPresets_;
  std::vector<UserPreset> shownUserPresets_;  // the box's entries after the built-in ones
  SkinFrame frame_;
  EqualizerControls controls_;
  FrameImageButton switchButton_;
  FrameTextButton resetButton_;
  std::function<void()> closed_;
};

}  // namespace tavio
