#pragma once
// The appearance window "更改外观": four pages of six preset backgrounds from
// the skin pack "Bin/Res/Skin.rdb", a custom picture from a file, a plain
// colour, and the way to the settings window's colour page. A chosen picture
// is kept in "Bin/Res/skin.png" (written whole, never torn) and named by
// "全局背景"; a chosen colour is kept in "全局颜色". The main window takes the
// new background at once through the applyBackground callback.
//
// Pictures are read and decoded on workers (LatestWork): a page's
// thumbnails show as they arrive, and a chosen picture becomes the background
// once decoded; a newer page or choice supersedes the one still on its way.
//
// The window is a top-level QWidget; whoever opens it decides its lifetime.

#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/LatestWork.h"
#include "ui/dialogs/ColorPicker.h"

namespace tavio {

class ConfigStore;
class FrameLabel;
class FramePicture;
class FrameTextButton;
class SkinFrame;

struct AppearanceActions {
  // Lays the new background under the main window: a picture (decoded,
  // colour 0) or, with a null picture, the stored colour.
  std::function<void(const QImage& picture, std::uint32_t colorRef)> applyBackground;
  // "设置中心": the settings window on its page "全局颜色".
  std::function<void()> openSettings;
  // The picture file dialog; an empty text when cancelled.
  std::function<QString(QWidget* parent)> choosePicture;
  ColorPicker::Chooser chooseColor;
};
// The desktop's file and colour dialogs; the first two actions stay empty.
AppearanceActions SystemAppearanceDialogs();

inline const QString kAppearanceTitle = QStringLiteral("更改外观");

class AppearanceWindow : public QWidget {
 public:
  static constexpr int kPages = 4;
  static constexpr int kThumbnailsPerPage = 6;
  // Pictures above this size are refused rather than read.
  static constexpr std::size_t kMaxPictureBytes = std::size_t{32} << 20;

  AppearanceWindow(ConfigStore& settings, AppearanceActions actions, QWidget* owner = nullptr);
  ~AppearanceWindow() override;

  void Open();
  // Page 1 to 4 ("时尚", "可爱", "lomo", "简约").
  void ShowPresetPage(int page);
  int PresetPage() const { return page_; }
  // Thumbnail 1 to 6 of the current page (1-3 top row, 4-6 bottom row); a
  // place whose picture has not arrived, or is empty, ignores the click.
  void ChooseThumbnail(int index);
  // "自定义": the picture dialog, then UseCustomPicture.
  void ChooseCustomPicture();
  // Reads and decodes the file on a worker; then it becomes the background,
  // or the window says it cannot.
  void UseCustomPicture(const QString& file);
  // True while a page's thumbnails or a chosen picture are on their way.
  bool Loading() const { return thumbnailWork_.Busy() || pictureWork_.Busy(); }
  // "确定设置" with the colour of "纯色选择：".
  void ApplyPlainColor();

  int PresetCount() const { return static_cast<int>(presets_->size()); }
  ColorPicker& PlainColorPicker() { return *colorPicker_; }
  SkinFrame& Frame() { return *frame_; }
  // The drawn controls, for the window's tests and pictures.
  const FrameLabel& PageTab(int page) const { return *tabs_.at(page - 1); }
  const FrameLabel& CustomTab() const { return *customTab_; }
  const FramePicture& Thumbnail(int index) const { return *thumbnails_.at(index - 1); }
  const FrameTextButton& ApplyColorButton() const { return *applyColor_; }
  const FrameTextButton& SettingsButton() const { return *settingsCentre_; }

 private:
  void BuildControls();
  void OnFrameEvent(int message, int id);
  // A picture read and decoded on a worker: its bytes (none when the file
  // could not be read) and the picture (null when they are not one).
  struct LoadedPicture {
    std::optional<std::string> bytes;
    QImage picture;
  };
  using Thumbnails = std::vector<std::pair<int, QImage>>;  // preset number, thumbnail

  void HighlightTab(const FrameLabel* selected);
  void ShowThumbnails();
  void ThumbnailsArrived(Thumbnails thumbnails);
  void LoadPicture(std::function<LoadedPicture()> load);
  // Keeps the picture as skin.png and makes it the background of both windows.
  bool UseBackgroundPicture(const std::string& bytes, const QImage& picture);
  void Refuse();

  ConfigStore& settings_;
  AppearanceActions actions_;
  // The encoded pictures of the skin pack, shared with the workers.
  std::shared_ptr<const std::vector<std::string>> presets_;
  std::vector<std::optional<QImage>> decoded_;  // thumbnail pictures, decoded on first show
  int page_ = 1;
  std::unique_ptr<SkinFrame> frame_;
  std::unique_ptr<FrameLabel> panel_;
  std::vector<std::unique_ptr<FrameLabel>> tabs_;
  std::unique_ptr<FrameLabel> customTab_;
  std::vector<std::unique_ptr<FramePicture>> thumbnails_;
  std::unique_ptr<FrameLabel> lowerPanel_;
  std::unique_ptr<FrameLabel> colorCaption_;
  ColorPicker* colorPicker_ = nullptr;  // a child widget
  std::unique_ptr<FrameTextButton> applyColor_;
  std::unique_ptr<FrameLabel> colorNote_;
  std::unique_ptr<FrameLabel> settingsNote_;
  std::unique_ptr<FrameTextButton> settingsCentre_;
  std::unique_ptr<FrameLabel> settingsNoteEnd_;
  // Last: their workers are waited for before the fields their results reach go.
  LatestWork<Thumbnails> thumbnailWork_;
  LatestWork<LoadedPicture> pictureWork_;
};

}  // namespace tavio
