/*
 * Builds the appearance window on a SkinFrame, loads the skin pack's encoded presets once, and
 * decodes thumbnails page by page on thumbnailWork_, caching them in decoded_. Clicks on drawn
 * controls reach OnFrameEvent by control id. A chosen preset or file is read and decoded on
 * pictureWork_, then written to skin.png, recorded in the config with the colour key emptied, and
 * passed to applyBackground. A plain colour goes the other way: the background key is emptied and
 * the colour key set.
 */
#include "settings/AppearanceWindow.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <algorithm>

#include "base/FileIo.h"
#include "config/ConfigStore.h"
#include "config/DefaultSettings.h"
#include "ui/DrawStyledText.h"
#include "ui/PictureDecoding.h"
#include "ui/SkinPack.h"
#include "ui/dialogs/DialogPlacement.h"
#include "ui/dialogs/FrameControls.h"
#include "ui/dialogs/ModalLoop.h"
#include "ui/dialogs/NoticeBox.h"
#include "ui/dialogs/SkinFrame.h"
#include "ui/dialogs/SystemSound.h"

namespace tavio {
namespace {

constexpr QSize kWindowSize(767, 463);
// Every thumbnail is cut to exactly this size, and BuildControls spaces the places 243 px apart, 3
// px more than one thumbnail's width.
constexpr QSize kThumbnailSize(240, 100);
constexpr int kFrameFlags = kFrameIcon | kFrameTitle | kFrameClose;
// The skin pack holds two dozen screen-sized pictures; far more is not ours.
constexpr std::size_t kMaxSkinPackBytes = std::size_t{256} << 20;
// The selected tab is brightest and bordered; the others are dimmer and brighten on hover.
constexpr QRgb kTabHighlight = qRgba(255, 255, 255, 230);
constexpr QRgb kTabNormal = qRgba(255, 255, 255, 120);
constexpr QRgb kTabHover = qRgba(255, 255, 255, 190);
constexpr QRgb kTabBorder = qRgba(120, 120, 120, 150);
// Indexed by page - 1, so it needs one name for each of the kPages pages.
const QString kPageNames[] = {QStringLiteral("时尚"), QStringLiteral("可爱"), QStringLiteral("lomo"),
                              QStringLiteral("简约")};
// Measured in BuildControls so the settings button can be placed right after this text.
const QString kBeforeSettings = QStringLiteral("如果想体验更好的效果，请到");

// A preset scaled to cover the thumbnail, keeping its top-left part, where
// the player window shows it.
QImage ThumbnailOf(const QImage& picture) {
  // A picture that did not decode gives a null thumbnail, which ChooseThumbnail later treats as an
  // empty place.
  if (picture.isNull()) return {};
  // A 480x300 picture scales to 240x150, the height growing to keep the ratio, and the copy keeps
  // rows 0 to 99.
  const QImage scaled = picture.scaled(kThumbnailSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  return scaled.copy(QRect(QPoint(0, 0), kThumbnailSize));
}

}  // namespace

// Callers that need the background applied or the settings window opened must fill those two
// actions themselves; every use below checks them first.
AppearanceActions SystemAppearanceDialogs() {
  AppearanceActions actions;
  actions.choosePicture = [](QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("更改外观,请尽量选择无大片白底的图片"), {},
                                        QStringLiteral("所有支持的图片文件 (*.jpg *.bmp *.gif *.png);;所有文件 (*)"));
  };
  actions.chooseColor = ColorPicker::SystemChooser();
  return actions;
}

// Parented to nothing with Qt::Window, so it is its own top-level window; owner only lends its
// icon and screen placement.
AppearanceWindow::AppearanceWindow(ConfigStore& settings, AppearanceActions actions, QWidget* owner)
    : QWidget(nullptr, Qt::Window), settings_(settings), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("AppearanceWindow"));
  setWindowTitle(kAppearanceTitle);
  resize(kWindowSize);
  if (owner) setWindowIcon(owner->windowIcon());
  CentreOnOwnerScreen(*this, owner);

  const RunDirectory& run = settings_.runDirectory();
  // The pack is read whole up to kMaxSkinPackBytes; an unreadable file becomes empty text for
  // LoadSkinPack.
  SkinPackResult pack =
      LoadSkinPack(ReadWholeFile(run.Resolve("\\Bin\\Res\\Skin.rdb"), kMaxSkinPackBytes).value_or(""));
  // A damaged pack leaves the thumbnails empty.
  presets_ = std::make_shared<const std::vector<std::string>>(std::move(pack.pictures));
  // One slot per preset, empty until its thumbnail arrives; ShowThumbnails and ChooseThumbnail
  // index it by preset - 1.
  decoded_.resize(presets_->size());

  FrameOptions options;
  options.picture = SkinFramePicture(run);
  options.flags = kFrameFlags;
  options.fixedSize = true;
  // Every click on a drawn control arrives here as a message plus that control's id.
  options.handler = [this](const FrameEvent& event) { OnFrameEvent(event.message, event.argument); };
  frame_ = std::make_unique<SkinFrame>();
  frame_->Attach(*this, std::move(options));
  StackAboveOwner(*this, owner);
  // Must run before ShowPresetPage, which indexes the tabs_ and thumbnails_ filled here.
  BuildControls();
  // Opens on page 1, which also starts decoding that page's thumbnails.
  ShowPresetPage(1);
}

AppearanceWindow::~AppearanceWindow() = default;

void AppearanceWindow::BuildControls() {
  panel_ = std::make_unique<FrameLabel>();
  panel_->Create(*frame_, QRectF(5, 60, 770, 260), {}, true, Qt::AlignCenter,
                 LabelColors{qRgba(255, 255, 255, 200), qRgba(255, 255, 255, 170), 0});
  for (int page = 1; page <= kPages; ++page) {
    auto tab = std::make_unique<FrameLabel>();
    // Tabs are 92 wide on a 91 step, so neighbours overlap by one pixel: page 4 spans x 278 to
    // 370, meeting the custom tab at 369.
    tab->Create(*frame_, QRectF(5 + 91 * (page - 1), 30, 92, 31), kPageNames[page - 1], true, Qt::AlignCenter);
    tab->SetCursor(Qt::PointingHandCursor);
    tabs_.push_back(std::move(tab));
  }
  customTab_ = std::make_unique<FrameLabel>();
  customTab_->Create(*frame_, QRectF(369, 30, 91, 31), QStringLiteral("自定义"), true, Qt::AlignCenter);
  customTab_->SetCursor(Qt::PointingHandCursor);
  customTab_->SetColors(LabelColors{kTabNormal, 0, kTabHover});
  // Page 1's tab starts highlighted, matching the page the constructor opens.
  HighlightTab(tabs_.front().get());
  for (int i = 1; i <= kThumbnailsPerPage; ++i) {
    // Places 1 to 3 sit on the top row at y 80 and 4 to 6 on the bottom row at y 195; place 5 is
    // column 1, at x 20 + 243 = 263.
    const int column = (i - 1) % 3;
    const QRectF bounds(20 + 243 * column, i <= 3 ? 80 : 195, kThumbnailSize.width(), kThumbnailSize.height());
    auto thumbnail = std::make_unique<FramePicture>();
    thumbnail->Create(*frame_, bounds, {}, true, true);
    thumbnails_.push_back(std::move(thumbnail));
  }

  // The choices below the pictures sit on a lighter panel of their own, so their text reads on any picture.
  lowerPanel_ = std::make_unique<FrameLabel>();
  lowerPanel_->Create(*frame_, QRectF(5, 328, 757, 96), {}, true, Qt::AlignCenter,
                      LabelColors{qRgba(255, 255, 255, 170), qRgba(255, 255, 255, 150), 0});
  colorCaption_ = std::make_unique<FrameLabel>();
  colorCaption_->Create(*frame_, QRectF(20, 338, 76, 26), QStringLiteral("纯色选择："));
  // A child widget owned through Qt's parent, unlike the drawn controls held by unique_ptr.
  colorPicker_ = new ColorPicker(this, actions_.chooseColor);
  colorPicker_->setObjectName(QStringLiteral("纯色选择"));
  colorPicker_->setGeometry(96, 338, 56, 26);
  // Starts from the colour already stored in the config.
  colorPicker_->SetValue(settings_.ReadIntSetting(kConfigIni, "全局配置", "全局颜色"));
  applyColor_ = std::make_unique<FrameTextButton>();
  applyColor_->Create(*frame_, QRectF(162, 339, 76, 24), QStringLiteral("确定设置"));
  colorNote_ = std::make_unique<FrameLabel>();
  colorNote_->Create(*frame_, QRectF(250, 338, 500, 26),
                     QStringLiteral("* 如果选择纯色，为了达到更好的效果，图片背景将会失效！"));
  colorNote_->SetTextColor(qRgba(200, 40, 20, 230));

  // "如果想体验更好的效果，请到 [设置中心] 配置相符的属性！": the button stands in the sentence.
  const qreal beforeWidth = QFontMetrics(PixelFont(QStringLiteral("微软雅黑"), 12)).horizontalAdvance(kBeforeSettings);
  settingsNote_ = std::make_unique<FrameLabel>();
  settingsNote_->Create(*frame_, QRectF(20, 386, beforeWidth + 4, 26), kBeforeSettings);
  settingsCentre_ = std::make_unique<FrameTextButton>();
  settingsCentre_->Create(*frame_, QRectF(20 + beforeWidth + 6, 387, 76, 24), QStringLiteral("设置中心"));
  settingsNoteEnd_ = std::make_unique<FrameLabel>();
  settingsNoteEnd_->Create(*frame_, QRectF(20 + beforeWidth + 88, 386, 200, 26), QStringLiteral("配置相符的属性！"));
}

void AppearanceWindow::Open() {
  frame_->Show();
  raise();
  activateWindow();
}

void AppearanceWindow::HighlightTab(const FrameLabel* selected) {
  for (const auto& tab : tabs_) {
    tab->SetColors(tab.get() == selected ? LabelColors{kTabHighlight, kTabBorder, kTabHighlight}
                                         : LabelColors{kTabNormal, 0, kTabHover});
  }
}

void AppearanceWindow::ShowPresetPage(int page) {
  // Out-of-range pages are ignored and leave page_ as it was.
  if (page < 1 || page > kPages) return;
  page_ = page;
  HighlightTab(tabs_[page - 1].get());
  // Cached thumbnails show at once; places still missing stay empty until the worker answers.
  ShowThumbnails();
  Thumbnails missing;
  // Page 2 covers presets 7 to 12, cut short by a smaller pack: with 8 pictures only 7 and 8 are
  // checked.
  for (int preset = kThumbnailsPerPage * (page - 1) + 1; preset <= std::min(kThumbnailsPerPage * page, PresetCount());
       ++preset) {
    if (!decoded_[preset - 1]) missing.emplace_back(preset, QImage());
  }
  // With every thumbnail of the page already cached, no worker starts.
  if (missing.empty()) return;
  // The worker gets its own copies of missing and of the presets pointer and touches no member;
  // only the answer lambda uses this.
  thumbnailWork_.Start(
      [presets = presets_, missing]() mutable {
        // A preset that fails to decode becomes a null thumbnail that is still stored, so it is
        // not decoded again.
        for (auto& [preset, thumbnail] : missing) thumbnail = ThumbnailOf(DecodePicture((*presets)[preset - 1]));
        return missing;
      },
      [this](Thumbnails thumbnails) { ThumbnailsArrived(std::move(thumbnails)); });
}

void AppearanceWindow::ShowThumbnails() {
  for (int i = 1; i <= kThumbnailsPerPage; ++i) {
    const int preset = kThumbnailsPerPage * (page_ - 1) + i;
    // Places past the pack's end, or not yet decoded, are cleared with a null picture.
    const bool shown = preset <= PresetCount() && decoded_[preset - 1];
    thumbnails_[i - 1]->SetPicture(shown ? *decoded_[preset - 1] : QImage());
  }
}

void AppearanceWindow::ThumbnailsArrived(Thumbnails thumbnails) {
  // Every preset in the answer is cached, and ShowThumbnails then draws only the current page's
  // places.
  for (auto& [preset, thumbnail] : thumbnails) decoded_[preset - 1] = std::move(thumbnail);
  ShowThumbnails();
}

void AppearanceWindow::ChooseThumbnail(int index) {
  if (index < 1 || index > kThumbnailsPerPage) return;
  // Place 4 on page 3 is preset 6 * 2 + 4 = 16.
  const int preset = kThumbnailsPerPage * (page_ - 1) + index;
  // An empty place (a short or damaged pack, a picture that does not decode) ignores the click.
  if (preset > PresetCount() || !decoded_[preset - 1] || decoded_[preset - 1]->isNull()) return;
  // Only the preset number goes to the worker, which reads the bytes from the shared pack and
  // returns them so they can be saved as skin.png.
  LoadPicture([presets = presets_, preset] {
    const std::string& bytes = (*presets)[preset - 1];
    return LoadedPicture{bytes, DecodePicture(bytes)};
  });
}

void AppearanceWindow::ChooseCustomPicture() {
  // Without a picture dialog the custom tab does nothing.
  if (!actions_.choosePicture) return;
  const QString file = actions_.choosePicture(this);
  if (!file.isEmpty()) UseCustomPicture(file);
}

void AppearanceWindow::UseCustomPicture(const QString& file) {
  LoadPicture([path = file.toStdString()] {
    // An unreadable file leaves bytes empty and skips decoding; the answer then refuses it.
    LoadedPicture loaded{ReadWholeFile(path, kMaxPictureBytes), QImage()};
    if (loaded.bytes) loaded.picture = DecodePicture(*loaded.bytes);
    return loaded;
  });
}

void AppearanceWindow::LoadPicture(std::function<LoadedPicture()> load) {
  pictureWork_.Start(std::move(load), [this](LoadedPicture loaded) {
    // Missing bytes, an undecodable picture and a failed save all end in the same notice.
    if (!loaded.bytes || loaded.picture.isNull() || !UseBackgroundPicture(*loaded.bytes, loaded.picture)) Refuse();
  });
}

bool AppearanceWindow::UseBackgroundPicture(const std::string& bytes, const QImage& picture) {
  // The file is written before the config is touched, so a failed write changes no setting.
  if (!WriteFileAtomically(settings_.runDirectory().Resolve("\\Bin\\Res\\skin.png"), bytes)) return false;
  // Empties the stored colour and sets 全局背景 to kDefaultBackgroundPicture, both in one write.
  const ConfigStore::Setting keys[] = {{"全局配置", "全局颜色", ""},
                                       {"全局配置", "全局背景", kDefaultBackgroundPicture}};
  settings_.WriteSettings(kConfigIni, keys);
  // The window's own frame takes the picture before the main window gets it through
  // applyBackground.
  frame_->SetPicture(picture);
  if (actions_.applyBackground) actions_.applyBackground(picture, 0);
  return true;
}

void AppearanceWindow::ApplyPlainColor() {
  // Stored as the decimal text of the picker's value, with the background key emptied in the same
  // write.
  const std::string color = std::to_string(colorPicker_->Value());
  const ConfigStore::Setting keys[] = {{"全局配置", "全局背景", ""}, {"全局配置", "全局颜色", color}};
  settings_.WriteSettings(kConfigIni, keys);
  if (actions_.applyBackground) actions_.applyBackground(QImage(), static_cast<std::uint32_t>(colorPicker_->Value()));
}

void AppearanceWindow::Refuse() {
  ShowNoticeBox(this, QStringLiteral("无法使用这张图片作为背景！"), 0, QStringLiteral("设置失败！"), kErrorIcon);
}

void AppearanceWindow::OnFrameEvent(int message, int id) {
  // Only a left-button release acts; presses and other messages are ignored.
  if (message != kLeftRelease) return;
  // Each control's id is compared in turn; clicking the tab of the page already shown reloads it,
  // which starts no worker once its thumbnails are cached.
  for (int page = 1; page <= kPages; ++page) {
    if (tabs_[page - 1]->Id() == id) ShowPresetPage(page);
  }
  for (int i = 1; i <= kThumbnailsPerPage; ++i) {
    if (thumbnails_[i - 1]->Id() == id) ChooseThumbnail(i);
  }
  if (customTab_->Id() == id) ChooseCustomPicture();
  if (applyColor_->Id() == id) ApplyPlainColor();
  // The settings button does nothing unless openSettings was supplied.
  if (settingsCentre_->Id() == id && actions_.openSettings) actions_.openSettings();
}

}  // namespace tavio
