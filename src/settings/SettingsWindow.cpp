/*
 * A top-level window that edits the ConfigStore settings through the pages from
 * BuildSettingsPages, drawn inside a SkinFrame that has frame-drawn confirm and cancel buttons.
 * The constructor builds the frame, pages and buttons, connects signals, then calls Load. Load
 * fills each field from the store, using the field's absent text when nothing is stored, then
 * syncs the Aero slider, the lyrics preview and the plugin list. Confirm reads each field back,
 * clamps numeric boxes, writes each file once, runs saved_ and closes. A reset button writes its
 * fixed values at once and closes, dropping other edits. The font chooser, folder opener and
 * notifier are each checked before use.
 */
#include "settings/SettingsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QUrl>
#include <algorithm>
#include <deque>

#include "config/ConfigStore.h"
#include "ui/DrawStyledText.h"
#include "ui/QtText.h"
#include "ui/dialogs/DialogPlacement.h"
#include "ui/dialogs/FrameControls.h"
#include "ui/dialogs/ModalLoop.h"
#include "ui/dialogs/NoticeBox.h"
#include "ui/dialogs/SkinFrame.h"
#include "ui/dialogs/SystemSound.h"

namespace tavio {
namespace {

// With kPagesPlace, the pages span y 34 to 434 of the 488-pixel height, leaving the strip below
// for confirm and cancel at height - 44 = 444.
constexpr QSize kWindowSize(680, 488);
const QRect kPagesPlace(12, 34, 656, 400);
constexpr int kFrameFlags = kFrameIcon | kFrameTitle | kFrameClose;
constexpr int kFadeStep = 6;
// The frame's picture is a background, never a reason to read a huge file.
const QString kSettingsSaved = QStringLiteral("设置成功！");

// Translucent pages over the skin picture, so the frame's background shows through.
const QString kStyle = QStringLiteral(R"(
QTabWidget::pane { background: rgba(255,255,255,205); border: 1px solid rgba(80,80,80,150); border-radius: 4px; top: -1px; }
QTabBar::tab { background: rgba(255,255,255,150); border: 1px solid rgba(80,80,80,150); border-bottom: none;
               border-top-left-radius: 4px; border-top-right-radius: 4px; padding: 5px 11px; margin-right: 2px; }
QTabBar::tab:selected { background: rgba(255,255,255,225); }
QTabBar::tab:hover:!selected { background: rgba(255,255,255,195); }
QGroupBox { border: 1px solid rgba(80,80,80,110); border-radius: 4px; margin-top: 9px; }
QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 3px; }
QLabel[role="hint"] { color: rgb(90,90,90); }
QLabel[role="note"] { color: rgb(200,60,30); }
QLabel#歌词预览 { background: rgba(20,24,40,170); border-radius: 4px; }
QLineEdit { background: rgba(255,255,255,235); border: 1px solid rgba(80,80,80,150); border-radius: 3px; padding: 0 3px; }
QLineEdit:focus { border-color: rgb(255,136,0); }
)");

// The folder that OpenLyricsFolder creates if needed and then opens.
std::filesystem::path LyricsFolder(const ConfigStore& settings) { return settings.runDirectory().Resolve("\\Lrc"); }

}  // namespace

SettingsDesktop SystemSettingsDesktop() {
  return {
      .chooseColor = ColorPicker::SystemChooser(),
      .chooseFont = [](QWidget* parent, const QFont& current) -> std::optional<QFont> {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, current, parent, QStringLiteral("字体"));
        if (!ok) return std::nullopt;
        return chosen;
      },
      .openFolder =
          [](const std::filesystem::path& folder) {
            QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
          },
      .notify = [](QWidget* owner, const QString& title,
                   const QString& text) { ShowNoticeBox(owner, text, 0, title, kSuccessIcon); },
  };
}

// The window is created top-level with no parent, so owner only lends its icon, screen and
// stacking and does not own it.
SettingsWindow::SettingsWindow(ConfigStore& settings, QWidget* owner, SettingsDesktop desktop)
    : QWidget(nullptr, Qt::Window), settings_(settings), desktop_(std::move(desktop)) {
  setObjectName(QStringLiteral("SettingsWindow"));
  setWindowTitle(kSettingsTitle);
  setFont(PixelFont(QStringLiteral("微软雅黑"), 12));
  setStyleSheet(kStyle);
  resize(kWindowSize);
  if (owner) setWindowIcon(owner->windowIcon());
  CentreOnOwnerScreen(*this, owner);

  FrameOptions options;
  options.picture = SkinFramePicture(settings_.runDirectory());
  options.flags = kFrameFlags;
  options.fixedSize = true;
  options.fadeStep = kFadeStep;
  frame_ = std::make_unique<SkinFrame>();
  frame_->Attach(*this, std::move(options));
  StackAboveOwner(*this, owner);

  // The pages must exist before the buttons and connections below, because each .at on a widget
  // map throws std::out_of_range for a key that was not built.
  widgets_ = BuildSettingsPages(*this, kPagesPlace, desktop_.chooseColor);
  confirm_ = std::make_unique<FrameTextButton>();
  confirm_->Create(*frame_, QRectF(width() - 172, height() - 44, 76, 28), QStringLiteral("确认"));
  cancel_ = std::make_unique<FrameTextButton>();
  cancel_->Create(*frame_, QRectF(width() - 88, height() - 44, 76, 28), QStringLiteral("取消"));
  frame_->SetHandler([this](const FrameEvent& event) {
    // Only a left-button release on one of the two frame buttons acts; every other frame event is
    // ignored.
    if (event.message != kLeftRelease) return;
    if (event.argument == confirm_->Id()) Confirm();
    if (event.argument == cancel_->Id()) close();
  });

  for (const auto& [reset, button] : widgets_.resets) {
    // The reset kind is copied into each lambda, so every button calls Reset with its own kind.
    connect(button, &QPushButton::clicked, this, [this, which = reset] { Reset(which); });
  }
  connect(widgets_.reloadPlugins, &QPushButton::clicked, this, &SettingsWindow::ReloadPlugins);
  connect(widgets_.chooseFont, &QPushButton::clicked, this, &SettingsWindow::ChooseFont);
  connect(widgets_.openLyricsFolder, &QPushButton::clicked, this, &SettingsWindow::OpenLyricsFolder);
  // The slider writes the edit with setText, which does not emit textEdited, so this never feeds
  // back into the handler below.
  connect(widgets_.aeroSlider, &QSlider::valueChanged, this,
          [this](int value) { widgets_.edits.at("透明度")->setText(QString::number(value)); });
  connect(widgets_.edits.at("透明度"), &QLineEdit::textEdited, this, [this](const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    // Blocking the slider stops its valueChanged from rewriting the edit while the user types.
    // Typing "300" moves the slider to its maximum of 255 but leaves "300" in the box for
    // Confirm's clamp.
    const QSignalBlocker keepText(widgets_.aeroSlider);
    if (ok) widgets_.aeroSlider->setValue(value);
  });
  // Both font edits redraw the preview on every text change, including the changes that Load and
  // ChooseFont make.
  for (std::string_view key : {"字体", "字体大小"}) {
    connect(widgets_.edits.at(key), &QLineEdit::textChanged, this, &SettingsWindow::UpdatePreview);
  }
  connect(widgets_.colors.at("歌词颜色"), &ColorPicker::Changed, this, &SettingsWindow::UpdatePreview);

  // Called after all connections, so the preview and the slider follow the loaded values.
  Load();
}

SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::Open() {
  frame_->Show();
  raise();
  activateWindow();
}

// Indices follow the order in which BuildSettingsPages adds the pages.
void SettingsWindow::ShowPage(int index) { widgets_.tabs->setCurrentIndex(index); }

int SettingsWindow::Page() const { return widgets_.tabs->currentIndex(); }

void SettingsWindow::Load() {
  for (const SettingsField& field : SettingsFields()) {
    std::string stored = settings_.ReadSetting(field.file, field.section, field.key);
    // A key stored as empty text also falls back to absent, the same as a key never stored.
    if (stored.empty()) stored = field.absent;
    switch (field.form) {
      case FieldForm::kCheck:
        // Any text other than "真" leaves the box unchecked.
        widgets_.checks.at(field.key)->setChecked(stored == "真");
        break;
      case FieldForm::kTrayCheck:
        // Only "0" checks the tray box; "2" or any other text unchecks it.
        widgets_.checks.at(field.key)->setChecked(stored == "0");
        break;
      case FieldForm::kText:
      case FieldForm::kNumber:
      case FieldForm::kDecimal:
        widgets_.edits.at(field.key)->setText(QtText(stored));
        break;
      case FieldForm::kColor:
        // Colours are read directly as a number, so absent plays no part for them.
        widgets_.colors.at(field.key)->SetValue(settings_.ReadIntSetting(field.file, field.section, field.key));
        break;
      case FieldForm::kChoice: {
        // Each item's data is its stored number; a number of no item shows the default.
        QComboBox* choice = widgets_.choices.at(field.key);
        const int index = choice->findData(QtText(stored));
        choice->setCurrentIndex(index >= 0 ? index : choice->findData(QtText(field.absent)));
        break;
      }
    }
  }
  // The slider follows the loaded edit text, or 250 when that text is not a number. Its signals
  // are blocked, so an out-of-range value such as "300" stays in the edit instead of being
  // rewritten as 255.
  bool numeric = false;
  const int aero = widgets_.edits.at("透明度")->text().toInt(&numeric);
  {
    const QSignalBlocker keepText(widgets_.aeroSlider);
    widgets_.aeroSlider->setValue(numeric ? aero : 250);
  }
  UpdatePreview();
  LoadPlugins();
}

void SettingsWindow::LoadPlugins() {
  // Clearing first lets ReloadPlugins refill the list without duplicates. The names are the files
  // matching bass*.dll under bin\dll of the run directory, sorted by name with case ignored.
  widgets_.plugins->clear();
  QDir folder(QString::fromStdString(settings_.runDirectory().Resolve("\\bin\\dll").string()));
  QStringList names = folder.entryList({QStringLiteral("bass*.dll")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  widgets_.plugins->addItems(names);
}

void SettingsWindow::UpdatePreview() {
  // A size that is not a number reads as 0 and is drawn at 6; a size above 72, say "100", is drawn
  // at 72.
  const int size = std::clamp(widgets_.edits.at("字体大小")->text().toInt(), 6, 72);
  widgets_.preview->setFont(PixelFont(widgets_.edits.at("字体")->text(), size));
  QPalette palette = widgets_.preview->palette();
  palette.setColor(QPalette::WindowText, widgets_.colors.at("歌词颜色")->Color());
  widgets_.preview->setPalette(palette);
}

// The inverse of Load's mapping: the text Confirm writes for each form, before any clamping.
QString SettingsWindow::FieldText(const SettingsField& field) const {
  switch (field.form) {
    case FieldForm::kCheck:
      return widgets_.checks.at(field.key)->isChecked() ? QStringLiteral("真") : QStringLiteral("假");
    case FieldForm::kTrayCheck:
      return widgets_.checks.at(field.key)->isChecked() ? QStringLiteral("0") : QStringLiteral("2");
    case FieldForm::kText:
    case FieldForm::kNumber:
    case FieldForm::kDecimal:
      return widgets_.edits.at(field.key)->text();
    case FieldForm::kColor:
      return QString::number(widgets_.colors.at(field.key)->Value());
    case FieldForm::kChoice:
      return widgets_.choices.at(field.key)->currentData().toString();
  }
  return {};
}

void SettingsWindow::Confirm() {
  const bool snapping = widgets_.checks.at("粘合")->isChecked();
  // deque::emplace_back never moves strings already stored, so the views taken from earlier
  // entries stay valid while later ones are added.
  std::deque<std::string> texts;  // stable storage for the views below
  std::vector<std::pair<std::string_view, std::vector<ConfigStore::Setting>>> writes;
  for (const SettingsField& field : SettingsFields()) {
    if (field.key == "粘合像素" && !snapping) continue;
    std::string text = FieldText(field).toStdString();
    // Numeric boxes are clamped before writing; in a box held to 1 to 99, "150" is written as
    // "99".
    if (field.form == FieldForm::kNumber || field.form == FieldForm::kDecimal) {
      std::optional<std::string> clamped = field.form == FieldForm::kNumber
                                               ? ClampedNumber(text, field.minimum, field.maximum)
                                               : ClampedDecimal(text, field.minimum, field.maximum);
      if (!clamped) continue;  // no number typed: the stored value stays
      text = *std::move(clamped);
    }
    // Groups fields by file in the order each file first appears; within a file, the settings keep
    // the field table's order.
    auto file = std::ranges::find(writes, field.file, &decltype(writes)::value_type::first);
    if (file == writes.end()) file = writes.emplace(writes.end(), field.file, std::vector<ConfigStore::Setting>{});
    file->second.push_back({field.section, field.key, texts.emplace_back(std::move(text))});
  }
  // Each file in one write: a crash leaves its old or its new settings, never half.
  for (const auto& [file, settings] : writes) settings_.WriteSettings(file, settings);
  // saved_ runs, when set, after every file is written and before the window closes.
  if (saved_) saved_();
  close();
}

void SettingsWindow::Reset(SettingsReset reset) {
  const ResetWrite write = ResetValues(reset);
  // Writes only the reset's keys, at once and without "确认", then runs saved_ and shows the notice.
  settings_.WriteSettings(write.file, write.settings);
  if (saved_) saved_();
  if (desktop_.notify) desktop_.notify(this, kSettingsSaved, QtText(write.message));
  // Edits of other fields are dropped with the window.
  close();
}

void SettingsWindow::ReloadPlugins() {
  // Rescans the plugin folder, then reports through notify when it is set.
  LoadPlugins();
  if (desktop_.notify) desktop_.notify(this, QStringLiteral("刷新成功！"), QStringLiteral("刷新插件成功！"));
}

void SettingsWindow::ChooseFont() {
  if (!desktop_.chooseFont) return;
  const QFont current = PixelFont(widgets_.edits.at("字体")->text(), widgets_.edits.at("字体大小")->text().toInt());
  const std::optional<QFont> chosen = desktop_.chooseFont(this, current);
  if (!chosen) return;
  // pixelSize() is -1 for a font sized in points, so QFontInfo then supplies the pixel size that
  // font resolves to.
  const int pixels = chosen->pixelSize() > 0 ? chosen->pixelSize() : QFontInfo(*chosen).pixelSize();
  // Each setText fires textChanged, so the preview is redrawn with the new family and size.
  widgets_.edits.at("字体")->setText(chosen->family());
  widgets_.edits.at("字体大小")->setText(QString::number(pixels));
  // The font dialog has no colour of its own: the lyrics' colour picker follows it.
  widgets_.colors.at("歌词颜色")->Choose();
}

void SettingsWindow::OpenLyricsFolder() {
  const std::filesystem::path folder = LyricsFolder(settings_);
  std::error_code ec;
  // The error_code overload reports failure instead of throwing, and the folder is still handed to
  // openFolder.
  std::filesystem::create_directories(folder, ec);
  if (desktop_.openFolder) desktop_.openFolder(folder);
}

}  // namespace tavio
