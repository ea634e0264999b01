#pragma once
// The settings window "设置": eight pages of fields over the keys of the
// settings files, loaded when the window opens. "确认" writes every field
// (numbers held to their ranges, each file in one write) and closes;
// "取消" and the close button write nothing; the five reset buttons write
// their defaults at once, say so, and close. Dressed by the dialog frame
// with the background picture "Bin/res/skin.png".
//
// The window is a top-level QWidget; whoever opens it decides its lifetime
// (the main window deletes it on close).

#include <QFont>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "settings/SettingsFields.h"
#include "settings/SettingsPages.h"
#include "ui/dialogs/ColorPicker.h"

namespace tavio {

class ConfigStore;
class FrameTextButton;
class SkinFrame;

// What the window asks of the desktop; replaceable in tests.
struct SettingsDesktop {
  ColorPicker::Chooser chooseColor;
  // The font dialog, starting from the current font; nothing on cancel.
  std::function<std::optional<QFont>(QWidget* parent, const QFont& current)> chooseFont;
  // Opens a folder in the desktop's file manager.
  std::function<void(const std::filesystem::path& folder)> openFolder;
  // A success notice over the window (the drawn notice box, which waits for "确认").
  std::function<void(QWidget* owner, const QString& title, const QString& text)> notify;
};
SettingsDesktop SystemSettingsDesktop();

// The pages of the settings window, by index.
enum SettingsPage : int {
  kSettingsBasicPage = 0,
  kSettingsSystemPage = 1,  // opened by the main menu's "系统设置"
  kSettingsColorPage = 2,
  kSettingsListPage = 3,
  kSettingsBandPage = 4,  // "全局颜色", where the appearance window's "设置中心" leads
  kSettingsLyricsPage = 5,
  kSettingsPluginPage = 6,
  kSettingsPlaybackPage = 7,  // gapless playback and ReplayGain, behind the older pages
};

inline const QString kSettingsTitle = QStringLiteral("设置");

class SettingsWindow : public QWidget {
 public:
  SettingsWindow(ConfigStore& settings, QWidget* owner = nullptr, SettingsDesktop desktop = SystemSettingsDesktop());
  ~SettingsWindow() override;

  // Shows the window with its fade-in.
  void Open();
  void ShowPage(int index);
  int Page() const;

  // The buttons' actions.
  void Confirm();
  void Reset(SettingsReset reset);
  void ReloadPlugins();
  void ChooseFont();  // the font, then the lyrics' colour
  void OpenLyricsFolder();

  // Runs after "确认" or a reset has written, so views that read their
  // colours at every paint can show them at once, and the playback can take
  // its settings again (ReadGapless, ReadReplayGainSettings).
  void SetSavedHandler(std::function<void()> saved) { saved_ = std::move(saved); }

  const SettingsWidgets& Widgets() const { return widgets_; }
  SkinFrame& Frame() { return *frame_; }

 private:
  void Load();
  void LoadPlugins();
  void UpdatePreview();
  QString FieldText(const SettingsField& field) const;

  ConfigStore& settings_;
  SettingsDesktop desktop_;
  std::function<void()> saved_;
  std::unique_ptr<SkinFrame> frame_;
  SettingsWidgets widgets_;
  std::unique_ptr<FrameTextButton> confirm_;
  std::unique_ptr<FrameTextButton> cancel_;
};

}  // namespace tavio
