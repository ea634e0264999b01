// The settings, appearance and about windows as the secondary windows open
// them, over a run directory with the built packs and a dressed main window
// whose background the appearance window changes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <optional>

#include "app/AboutWindow.h"
#include "app/MainSkin.h"
#include "app/PlayerRunDirectory.h"
#include "app/SecondaryWindows.h"
#include "config/DefaultSettings.h"
#include "support/EventWait.h"
#include "support/PngBytes.h"
#include "ui/SkinPack.h"
#include "ui/dialogs/DialogTestSupport.h"
#include "ui/dialogs/FrameControls.h"
#include "ui/dialogs/SkinFrame.h"

namespace tavio {
namespace {

// The colour the stubbed colour chooser returns; as a stored colour the tests expect 200 | 30 << 8
// | 90 << 16, which is 5906120, with red in the low byte.
constexpr QRgb kPlainColor = qRgb(200, 30, 90);

// Builds a solid RGB32 picture, 64 by 48 unless a size is given, for packs and custom pictures
// whose pixels the tests can check afterwards.
QImage Filled(QColor color, QSize size = {64, 48}) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

// Grabs the window and writes it as a PNG under the build's screenshot folder in a dialogs
// subfolder, creating the folder first.
void SaveScreenshot(QWidget& window, const QString& name) {
  const QString folder = QStringLiteral(TAVIO_SCREENSHOT_DIR "/dialogs");
  QDir().mkpath(folder);
  window.grab().save(folder + "/" + name);
}

class SecondaryWindowsTest : public ::testing::Test {
 protected:
  // Builds the fixture in dependency order: the application before any widget, default settings
  // before the skin reads them, the main window before the skin that dresses it, and the skin
  // before the secondary windows whose background callback forwards to it.
  void SetUp() override {
    test::EnsureApplication();
    settings.SeedDefaultSettings();
    window.emplace();
    window->setWindowTitle(QStringLiteral("Tavio 2014"));
    // The host callback paints the main window's bands only for background-paint messages that
    // carry a canvas, reading the bands from the same settings; every message is answered with 0.
    skin.emplace(*window, settings, resources, [this](const HostEvent& event) {
      if (event.message == kPaintBackground && event.canvas) {
        PaintMainWindowBands(*event.canvas, event.contentWidth, event.contentHeight, settings);
      }
      return 0;
    });
    // Starts from the skin.png that the run directory copied from the build, so Shown has a real
    // picture to compare against.
    skin->Host().SetBackground(QByteArray::fromStdString(run.read("Bin/Res/skin.png")), 0, false);
    window->show();

    // Stubbed choosers keep native dialogs out of the tests: the picture chooser returns whatever
    // chosenFile holds at click time, the colour chooser always returns kPlainColor, and notices
    // are dropped.
    DialogDesktop desktop;
    desktop.appearance.choosePicture = [this](QWidget*) { return chosenFile; };
    desktop.appearance.chooseColor = [](QWidget*, const QColor&) { return std::optional<QColor>(QColor(kPlainColor)); };
    desktop.settings.notify = [](QWidget*, const QString&, const QString&) {};
    // applyBackground counts each call before handing the picture and colour to the skin host, so
    // a test can tell whether a choice reached the main window.
    secondary.emplace(SecondaryWindowParts{.mainWindow = *window,
                                           .config = settings,
                                           .applyBackground =
                                               [this](const QImage& picture, std::uint32_t colorRef) {
                                                 ++backgroundsApplied;
                                                 skin->Host().SetBackground(picture, colorRef, false);
                                               },
                                           .settingsSaved = [this] { ++settingsSaved; },
                                           .desktop = std::move(desktop)});
  }
  // Destroys in reverse of SetUp: the secondary windows refer to the main window and the skin
  // draws on it, so both go before the window.
  void TearDown() override {
    secondary.reset();
    skin.reset();
    window.reset();
  }

  // Dereferences the accessor without a check, so OpenAppearance must leave a window in place.
  AppearanceWindow& OpenAppearance() {
    secondary->OpenAppearance();
    return *secondary->Appearance();
  }
  void ClickControl(QWidget& dialog, const FrameControl& control) { test::Click(dialog, control.Bounds().center()); }
  // The main window's shown pixel at a logical point.
  QRgb Shown(QPoint at) {
    const QImage& shown = skin->Host().Composition();
    // Scales the logical point by the composition's device pixel ratio: at a ratio of 2, the point
    // (180, 300) reads the pixel (360, 600).
    const qreal dpr = shown.devicePixelRatio();
    return shown.pixel(int(at.x() * dpr), int(at.y() * dpr));
  }
  // Decodes the preset list from the run directory's Skin.rdb on each call, so it reflects any
  // pack a test has written.
  std::vector<std::string> Presets() const { return LoadSkinPack(run.read("Bin/Res/Skin.rdb")).pictures; }
  // Reads a key of the 全局配置 section of kConfigIni, where the tests expect the appearance window's
  // choices to land.
  std::string Key(std::string_view key) const { return settings.ReadSetting(kConfigIni, "全局配置", key); }

  // Declared before settings and resources because members initialise in declaration order and
  // both are built on run.path().
  test::PlayerRunDirectory run;
  ConfigStore settings{RunDirectory(run.path())};
  ResourcePack resources{RunDirectory(run.path())};
  std::optional<QWidget> window;
  std::optional<MainSkin> skin;
  std::optional<SecondaryWindows> secondary;
  // Set by a test before it clicks the custom tab; the stubbed picture chooser returns it.
  QString chosenFile;
  int backgroundsApplied = 0;
  int settingsSaved = 0;
};

TEST_F(SecondaryWindowsTest, AThumbnailBecomesTheBackgroundAtOnceAndAfterARestart) {
  // A nonzero colour key beforehand lets the test show that choosing a preset empties it.
  settings.WriteSetting(kConfigIni, "全局配置", "全局颜色", "255");
  AppearanceWindow& appearance = OpenAppearance();
  ASSERT_EQ(appearance.PresetCount(), 24);
  ClickControl(appearance, appearance.PageTab(2));
  EXPECT_EQ(appearance.PresetPage(), 2);
  // Turning to page 2 must not decode the thumbnails; they fill in later, so the first click lands
  // on a place that is still empty.
  EXPECT_TRUE(appearance.Thumbnail(4).Picture().isNull()) << "decoded on a worker, not while the page turns";
  ClickControl(appearance, appearance.Thumbnail(4));
  ASSERT_TRUE(test::ProcessEventsUntil([&] { return !appearance.Loading(); }));
  EXPECT_EQ(backgroundsApplied, 0) << "a place still empty ignores the click";
  EXPECT_FALSE(appearance.Thumbnail(4).Picture().isNull());
  const QRgb before = Shown({180, 300});

  ClickControl(appearance, appearance.Thumbnail(4));  // bottom row, first: picture 10
  EXPECT_EQ(backgroundsApplied, 0) << "the picture is decoded on a worker";
  ASSERT_TRUE(test::ProcessEventsUntil([&] { return !appearance.Loading(); }));
  // Index 9 is the tenth picture, the one the click above names.
  const std::string preset = Presets().at(9);
  EXPECT_EQ(Key("全局颜色"), "");
  // The key names the fixed file with backslash separators, and the chosen preset's bytes
  // overwrite that file instead of the key naming the preset.
  EXPECT_EQ(Key("全局背景"), "Bin\\Res\\skin.png");
  EXPECT_EQ(run.read("Bin/Res/skin.png"), preset);
  EXPECT_EQ(backgroundsApplied, 1);
  // Shown at (180, 300) was read before the second click, so a change there means the skin host
  // received the new picture through applyBackground.
  EXPECT_NE(Shown({180, 300}), before) << "the main window shows the new picture";
  EXPECT_EQ(appearance.Frame().Picture(), QImage::fromData(QByteArray::fromStdString(preset)))
      << "and so does the appearance window";

  // What start-up reads: the file the key names.
  ConfigStore restarted{RunDirectory(run.path())};
  EXPECT_EQ(ReadWholeFile(run.path() / "Bin/Res/skin.png").value_or(""), preset);
  EXPECT_EQ(restarted.ReadSetting(kConfigIni, "全局配置", "全局背景"), kDefaultBackgroundPicture);
}

TEST_F(SecondaryWindowsTest, APlainColourReplacesThePicture) {
  AppearanceWindow& appearance = OpenAppearance();
  // Choose goes through the stubbed colour chooser, so the picker holds kPlainColor; the apply
  // button then writes it.
  appearance.PlainColorPicker().Choose();
  ClickControl(appearance, appearance.ApplyColorButton());
  EXPECT_EQ(Key("全局背景"), "");
  // The key stores red in the low byte: 200 + 7680 + 5898240 = 5906120, and choosing a colour
  // empties the picture key.
  EXPECT_EQ(Key("全局颜色"), std::to_string(200 | 30 << 8 | 90 << 16));
  // The gradient towards the colour: the lower right part is near it.
  const QRgb shown = Shown({300, 450});
  // With the colour at red 200, green 30, blue 90, the pixel near the lower right must be
  // red-dominant, with red more than 60 above green.
  EXPECT_GT(qRed(shown), qBlue(shown));
  EXPECT_GT(qRed(shown), qGreen(shown) + 60);
  EXPECT_NE(run.read("Bin/Res/skin.png"), "<missing>") << "the picture file stays for the secondary windows";

  secondary->Appearance()->close();
  // Drain lets the closed window go before reopening, so the value shown must come from the key
  // and not from the old picker.
  test::Drain();
  EXPECT_EQ(OpenAppearance().PlainColorPicker().Value(), 200 | 30 << 8 | 90 << 16) << "shown from the key";
}

TEST_F(SecondaryWindowsTest, EmptyThumbnailsIgnoreTheClick) {
  // Eight entries: seven solid PNGs and one that is not a picture.
  const std::string eight = BuildSkinPack({test::PngBytes(Filled(Qt::red)), test::PngBytes(Filled(Qt::green)),
                                           test::PngBytes(Filled(Qt::blue)), test::PngBytes(Filled(Qt::cyan)),
                                           test::PngBytes(Filled(Qt::magenta)), test::PngBytes(Filled(Qt::yellow)),
                                           test::PngBytes(Filled(Qt::gray)), "not a picture"});
  // Runs the checks twice, on the intact pack and on a copy with one byte inserted at its middle,
  // which the test treats as damaged.
  for (const std::string& pack : {eight, eight.substr(0, eight.size() / 2) + "x" + eight.substr(eight.size() / 2)}) {
    run.write("Bin/Res/Skin.rdb", pack);
    // The config file and the picture are captured before the window opens, so the test can show
    // that the clicks leave both unchanged.
    const std::string config = run.read("Bin/config/config.ini");
    const std::string picture = run.read("Bin/Res/skin.png");
    AppearanceWindow& appearance = OpenAppearance();
    appearance.ShowPresetPage(2);
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return !appearance.Loading(); }));
    // Clicks thumbnails 2, 3 and 6 of page 2, none of which may apply anything.
    for (int thumbnail : {2, 3, 6}) ClickControl(appearance, appearance.Thumbnail(thumbnail));
    test::Drain();
    EXPECT_EQ(run.read("Bin/config/config.ini"), config);
    EXPECT_EQ(run.read("Bin/Res/skin.png"), picture);
    EXPECT_EQ(backgroundsApplied, 0);
    secondary->Appearance()->close();
    test::Drain();
  }
  // The loop's last write leaves the damaged pack in place, so this reopen reads it.
  AppearanceWindow& damaged = OpenAppearance();
  ASSERT_TRUE(test::ProcessEventsUntil([&] { return !damaged.Loading(); }));
  EXPECT_TRUE(damaged.Thumbnail(1).Picture().isNull()) << "a damaged pack shows no thumbnails";
}

TEST_F(SecondaryWindowsTest, ACustomPictureIsKeptAndAnUnusableOneRefused) {
  AppearanceWindow& appearance = OpenAppearance();
  const std::string config = run.read("Bin/config/config.ini");
  const std::string picture = run.read("Bin/Res/skin.png");
  // Too large (a sparse file: nothing is read) and not a picture.
  const std::filesystem::path huge = run.write("huge.png", "");
  std::filesystem::resize_file(huge, AppearanceWindow::kMaxPictureBytes + 1);
  // Both files must be refused with no change to the picture, the config or the main window.
  for (const std::filesystem::path& file : {huge, run.write("notes.png", "just text")}) {
    chosenFile = QString::fromStdString(file.string());
    // The refusal comes once the worker has read the file.
    QString title;
    // Polls every 20 ms for a visible NoticeBox, records its title and closes it, so the wait
    // below can end without anyone answering the box.
    QTimer watch;
    watch.callOnTimeout([&] {
      for (QWidget* box : QApplication::topLevelWidgets()) {
        if (box->objectName() == QStringLiteral("NoticeBox") && box->isVisible()) {
          title = box->windowTitle();
          box->close();
        }
      }
    });
    watch.start(20);
    ClickControl(appearance, appearance.CustomTab());
    // Waits for both the notice and the end of loading, since the refusal comes only after the
    // worker has read the file.
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return !title.isEmpty() && !appearance.Loading(); })) << file;
    EXPECT_EQ(title, "设置失败！") << file;
    EXPECT_EQ(run.read("Bin/Res/skin.png"), picture);
    EXPECT_EQ(run.read("Bin/config/config.ini"), config);
    EXPECT_EQ(backgroundsApplied, 0);
  }

  // Sized 800 by 500 and coloured unlike the packs, so pixel (10, 10) of the frame proves which
  // picture it shows.
  const std::string custom = test::PngBytes(Filled(QColor(10, 160, 60), {800, 500}));
  chosenFile = QString::fromStdString(run.write("mine.png", custom).string());
  ClickControl(appearance, appearance.CustomTab());
  ASSERT_TRUE(test::ProcessEventsUntil([&] { return !appearance.Loading(); }));
  EXPECT_EQ(run.read("Bin/Res/skin.png"), custom);
  EXPECT_EQ(Key("全局背景"), "Bin\\Res\\skin.png");
  EXPECT_EQ(backgroundsApplied, 1);
  EXPECT_EQ(appearance.Frame().Picture().pixel(10, 10), qRgb(10, 160, 60));
}

TEST_F(SecondaryWindowsTest, OneWindowOfEachKindOpensAboveTheMainWindow) {
  // Opened on kSettingsSystemPage, the window reports page 1; the appearance window's settings
  // button later switches it to kSettingsBandPage.
  secondary->OpenSettings(kSettingsSystemPage);
  QPointer<SettingsWindow> settingsWindow = secondary->Settings();
  ASSERT_NE(settingsWindow, nullptr);
  EXPECT_EQ(settingsWindow->Page(), 1);
  EXPECT_EQ(settingsWindow->windowTitle(), "设置");

  AppearanceWindow& appearance = OpenAppearance();
  EXPECT_EQ(appearance.windowTitle(), "更改外观");
  EXPECT_EQ(appearance.size(), QSize(767, 463));
  // The click must bring back the existing settings window and not open a second one.
  ClickControl(appearance, appearance.SettingsButton());
  EXPECT_EQ(secondary->Settings(), settingsWindow) << "the open window comes to the front";
  EXPECT_EQ(settingsWindow->Page(), kSettingsBandPage);
  EXPECT_EQ(settingsSaved, 0);
  // Confirm is what fires settingsSaved; opening the window or turning its pages does not.
  settingsWindow->Confirm();
  EXPECT_EQ(settingsSaved, 1) << "the main window repaints its views";

  secondary->OpenAbout();
  AboutWindow* about = secondary->About();
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->windowTitle(), "关于程序");
  EXPECT_THAT(about->Text().toStdString(),
              ::testing::AllOf(::testing::HasSubstr("Tavio"), ::testing::HasSubstr("FFmpeg"),
                               ::testing::HasSubstr("https://www.qt.io/")));
  // Each of the three windows must have a native window whose transient parent is the main
  // window's, which keeps it above the main window.
  for (QWidget* dialog :
       {static_cast<QWidget*>(settingsWindow), static_cast<QWidget*>(&appearance), static_cast<QWidget*>(about)}) {
    ASSERT_NE(dialog->windowHandle(), nullptr);
    EXPECT_EQ(dialog->windowHandle()->transientParent(), window->windowHandle()) << dialog->windowTitle().toStdString();
  }

  // Closed windows are deleted.
  secondary->CloseForExit();
  QElapsedTimer timer;
  timer.start();
  // Waits up to 5 s, in 20 ms passes, for the settings window to hide after CloseForExit.
  while (settingsWindow && settingsWindow->isVisible() && timer.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  // Runs the pending deferred deletions, after which all three accessors must report null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(secondary->Settings(), nullptr);
  EXPECT_EQ(secondary->Appearance(), nullptr);
  EXPECT_EQ(secondary->About(), nullptr);
}

TEST_F(SecondaryWindowsTest, Screenshots) {
  secondary->OpenSettings(0);
  SettingsWindow& settingsWindow = *secondary->Settings();
  // The fade step is set to 255 once, before any grab, so every page is captured at the same step.
  settingsWindow.Frame().SetFadeStep(255);
  // Pages 0 to 6 of the settings window; the appearance window's preset pages 1 to 4 follow, each
  // grabbed once it has finished loading.
  for (int page = 0; page < 7; ++page) {
    settingsWindow.ShowPage(page);
    SaveScreenshot(settingsWindow, QStringLiteral("settings-page%1.png").arg(page));
  }
  AppearanceWindow& appearance = OpenAppearance();
  for (int page = 1; page <= 4; ++page) {
    appearance.ShowPresetPage(page);
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return !appearance.Loading(); }));
    SaveScreenshot(appearance, QStringLiteral("appearance-page%1.png").arg(page));
  }
  secondary->OpenAbout();
  SaveScreenshot(*secondary->About(), QStringLiteral("about.png"));
  EXPECT_TRUE(QFile::exists(QStringLiteral(TAVIO_SCREENSHOT_DIR "/dialogs/about.png")));
}

}  // namespace
}  // namespace tavio
