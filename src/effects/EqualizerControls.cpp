/*
 * Builds the equalizer window's widgets at fixed pixel positions inside a 620 by 366 frame and
 * returns pointers to the ones other code drives. The window gets one style sheet and one font for
 * its children. Two volume groups sit side by side at the top, the fifteen-column band group lies
 * below them, and a row of preset controls runs along the bottom. Every widget is created with a
 * parent, so Qt deletes it with the window and callers must not delete the returned pointers.
 */
#include "effects/EqualizerControls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

#include "ui/DrawStyledText.h"

namespace tavio {
namespace {

// Light translucent panels with dark text read well on any background picture.
constexpr const char* kStyle = R"(
QGroupBox {
  background: rgba(255, 255, 255, 150); border: 1px solid rgba(255, 255, 255, 200);
  border-radius: 6px; margin-top: 0px; color: rgba(0, 0, 0, 230);
}
QGroupBox::title { subcontrol-origin: border; subcontrol-position: top left; left: 8px; top: 4px; }
QLabel { color: rgba(0, 0, 0, 230); background: transparent; }
QLabel#音效编辑框 {
  background: rgba(255, 255, 255, 150); border: 1px solid rgba(255, 255, 255, 200); border-radius: 4px;
  padding-left: 6px;
}
QSlider::groove:horizontal { height: 4px; border-radius: 2px; background: rgba(0, 0, 0, 60); }
QSlider::sub-page:horizontal { border-radius: 2px; background: rgb(0, 120, 215); }
QSlider::handle:horizontal {
  width: 12px; margin: -5px 0; border-radius: 6px; background: white; border: 1px solid rgba(0, 0, 0, 120);
}
QSlider::groove:vertical { width: 4px; border-radius: 2px; background: rgba(0, 0, 0, 60); }
QSlider::add-page:vertical { border-radius: 2px; background: rgb(0, 120, 215); }
QSlider::add-page:vertical:disabled { background: rgba(0, 0, 0, 40); }
QSlider::handle:vertical {
  height: 10px; margin: 0 -6px; border-radius: 5px; background: white; border: 1px solid rgba(0, 0, 0, 120);
}
QSlider::handle:disabled { background: rgb(200, 200, 200); border-color: rgba(0, 0, 0, 60); }
QSlider::groove:disabled, QSlider::sub-page:horizontal:disabled { background: rgba(0, 0, 0, 40); }
QComboBox {
  background: rgba(255, 255, 255, 200); border: 1px solid rgba(0, 0, 0, 80); border-radius: 3px;
  padding: 1px 6px; color: rgba(0, 0, 0, 230);
}
QPushButton {
  background: rgba(255, 255, 255, 200); border: 1px solid rgba(0, 0, 0, 80); border-radius: 3px;
  color: rgba(0, 0, 0, 230);
}
QPushButton:hover { background: rgba(255, 255, 255, 240); }
QPushButton:disabled { color: rgba(0, 0, 0, 90); }
)";

// Band columns inside "分组框2".
constexpr int kFirstColumn = 18;
// Column i starts at 18 + 38i, so band 15 spans 550 to 586, inside the group's 596-pixel width.
constexpr int kColumnStep = 38;
constexpr int kColumnWidth = 36;
constexpr int kNameTop = 26;
// Sliders run from y 46 to 176, just above the value labels at 180.
constexpr int kSliderTop = 46;
constexpr int kSliderHeight = 130;
constexpr int kValueTop = 180;

QLabel* NewLabel(QWidget& parent, const char* name, const QString& text, const QRect& geometry,
                 Qt::Alignment alignment = Qt::AlignCenter) {
  auto* label = new QLabel(text, &parent);
  // A null name leaves the object name unset, as for the band captions.
  if (name) label->setObjectName(QString::fromUtf8(name));
  label->setGeometry(geometry);
  label->setAlignment(alignment);
  return label;
}

QSlider* NewVolumeSlider(QWidget& parent, const char* name) {
  auto* slider = new QSlider(Qt::Horizontal, &parent);
  slider->setObjectName(QString::fromUtf8(name));
  slider->setRange(0, 100);
  // Starts at 1, the same as the initial text "1" of its label.
  slider->setValue(1);
  slider->setGeometry(12, 26, 230, 20);
  return slider;
}

QGroupBox* NewGroup(QWidget& parent, const char* name, const QString& title, const QRect& geometry) {
  auto* group = new QGroupBox(title, &parent);
  if (name) group->setObjectName(QString::fromUtf8(name));
  group->setGeometry(geometry);
  return group;
}

// Built from pointer and length because a string_view need not end in a null.
QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

EqualizerControls BuildEqualizerControls(QWidget& window) {
  // Set on the window so the rules reach every child created below.
  window.setStyleSheet(QString::fromUtf8(kStyle));
  window.setFont(PixelFont(QStringLiteral("微软雅黑"), 12));
  EqualizerControls controls;

  // The two 292-wide groups at x 12 and 316 leave 12 pixels of margin on each side of the 620-wide
  // window.
  QGroupBox* master = NewGroup(window, "分组框1", QStringLiteral("系统音量："), QRect(12, 34, 292, 58));
  controls.masterSlider = NewVolumeSlider(*master, "滑块条1");
  controls.masterLabel = NewLabel(*master, "标签2", QStringLiteral("1"), QRect(248, 26, 36, 20));
  QGroupBox* playback = NewGroup(window, "分组框3", QStringLiteral("播放音量"), QRect(316, 34, 292, 58));
  controls.playbackSlider = NewVolumeSlider(*playback, "滑块条2");
  controls.playbackLabel = NewLabel(*playback, "标签1", QStringLiteral("1"), QRect(248, 26, 36, 20));

  controls.bandGroup = NewGroup(window, "分组框2", FromView("15段均衡器：(关)"), QRect(12, 100, 596, 212));
  for (int i = 0; i < kEqualizerBands; ++i) {
    const EqualizerBand& band = kBands[i];
    const int left = kFirstColumn + i * kColumnStep;
    NewLabel(*controls.bandGroup, nullptr, FromView(band.key), QRect(left, kNameTop, kColumnWidth, 16));
    auto* slider = new QSlider(Qt::Vertical, controls.bandGroup);
    slider->setObjectName(FromView(band.slider));
    slider->setRange(0, kBandMaximum);
    // By GainOfPosition, 10 steps make 1 dB, so an arrow key moves 1 dB and a page moves 5 dB.
    slider->setPageStep(50);
    slider->setSingleStep(10);
    // Position 0 (+15 dB) at the top, and Up moves the handle up.
    slider->setInvertedAppearance(true);
    slider->setInvertedControls(true);
    slider->setValue(kFlatPosition);
    // Centres the 20-wide slider in its 36-wide column, 8 pixels in.
    slider->setGeometry(left + (kColumnWidth - 20) / 2, kSliderTop, 20, kSliderHeight);
    controls.bandSliders[i] = slider;
    // The initial text "150" shows the flat position set above.
    controls.bandLabels[i] = NewLabel(*controls.bandGroup, band.label.data(), QStringLiteral("150"),
                                      QRect(left, kValueTop, kColumnWidth, 16));
  }

  // The bottom row starts at y 323, below the band group's bottom edge at 312 (100 + 212).
  controls.presetLabel =
      NewLabel(window, "音效编辑框", QStringLiteral("音效"), QRect(16, 324, 150, 24), Qt::AlignLeft | Qt::AlignVCenter);
  controls.presetBox = new QComboBox(&window);
  controls.presetBox->setObjectName(QStringLiteral("组合框1"));
  controls.presetBox->setGeometry(172, 324, 100, 24);
  controls.savePresetButton = new QPushButton(QStringLiteral("存为预设"), &window);
  controls.savePresetButton->setGeometry(278, 323, 74, 26);
  // Ends at x 430, before the switch shape at 438 declared with the window size.
  controls.removePresetButton = new QPushButton(QStringLiteral("删除预设"), &window);
  controls.removePresetButton->setGeometry(356, 323, 74, 26);
  return controls;
}

}  // namespace tavio
