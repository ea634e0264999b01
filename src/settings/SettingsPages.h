#pragma once
// The widgets of the settings window's eight pages, laid out as the window
// shows them, with each edited field's widget named by its settings key.

#include <QRect>
#include <QString>
#include <map>
#include <string_view>

#include "settings/SettingsFields.h"
#include "ui/dialogs/ColorPicker.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTabWidget;
class QWidget;

namespace tavio {

struct SettingsWidgets {
  QTabWidget* tabs = nullptr;  // "高级选择夹1"
  // By settings key; the object name of each widget is its key too.
  std::map<std::string_view, QCheckBox*> checks;
  std::map<std::string_view, QLineEdit*> edits;
  std::map<std::string_view, ColorPicker*> colors;
  std::map<std::string_view, QComboBox*> choices;
  QSlider* aeroSlider = nullptr;
  QLabel* preview = nullptr;  // "Tavio音乐，不一样的乐趣" in the lyrics font and colour
  QListWidget* plugins = nullptr;
  std::map<SettingsReset, QPushButton*> resets;
  QPushButton* openLyricsFolder = nullptr;
  QPushButton* chooseFont = nullptr;
  QPushButton* reloadPlugins = nullptr;
};

inline const QString kPreviewText = QStringLiteral("Tavio音乐，不一样的乐趣");

// Builds the tab control with its pages inside window (at the given place).
SettingsWidgets BuildSettingsPages(QWidget& window, const QRect& place, const ColorPicker::Chooser& chooseColor);

}  // namespace tavio
