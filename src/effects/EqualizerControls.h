#pragma once
// The standard controls of the equalizer window, laid out and dressed to sit
// on the skinned frame. Each control's object name is its name in the
// window's design ("滑块条3", "标签10", "分组框2", ...). The widgets are
// children of the window, which owns them.

#include <QRect>
#include <QSize>
#include <array>

#include "effects/EqualizerBands.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QWidget;

namespace tavio {

struct EqualizerControls {
  QSlider* masterSlider = nullptr;                      // "滑块条1", 0-100, in the group "系统音量："
  QLabel* masterLabel = nullptr;                        // "标签2"
  QSlider* playbackSlider = nullptr;                    // "滑块条2", 0-100, in the group "播放音量"
  QLabel* playbackLabel = nullptr;                      // "标签1"
  QGroupBox* bandGroup = nullptr;                       // "分组框2", its title shows the switch
  std::array<QSlider*, kEqualizerBands> bandSliders{};  // vertical, 0 at the top
  std::array<QLabel*, kEqualizerBands> bandLabels{};
  QLabel* presetLabel = nullptr;   // "音效编辑框"
  QComboBox* presetBox = nullptr;  // "组合框1": "预设", then the built-in and the user's presets
  QPushButton* savePresetButton = nullptr;    // keeps the current curve as a preset of the user's
  QPushButton* removePresetButton = nullptr;  // removes the user's preset the box shows
};

inline constexpr QSize kEqualizerWindowSize(620, 366);
// "外形框1", where the switch button sits, and the reset button.
inline constexpr QRect kSwitchShape(438, 324, 60, 24);
inline constexpr QRect kResetButton(508, 323, 96, 26);

EqualizerControls BuildEqualizerControls(QWidget& window);

}  // namespace tavio
