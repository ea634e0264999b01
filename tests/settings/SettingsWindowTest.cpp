// The settings window over a temporary run directory: every field loads its
// key and "确认" writes it back byte for byte; changed, clamped and reset
// values; "取消" writes nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include "base/TextCodec.h"
#include "config/ConfigStore.h"
#include "config/PlaybackSettings.h"
#include "settings/SettingsWindow.h"
#include "support/TempDir.h"
#include "ui/dialogs/DialogTestSupport.h"
#include "ui/dialogs/FrameControls.h"
#include "ui/dialogs/SkinFrame.h"

namespace tavio {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// The fake colour dialog answers with this colour. A stored colour keeps red in its low byte, so
// 0x12, 0x34, 0x56 is written as 0x563412, which is 5649426.
constexpr QRgb kPickedColor = qRgb(0x12, 0x34, 0x56);
constexpr std::string_view kPickedColorRef = "5649426";  // 0x563412

QString Q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

class SettingsWindowTest : public ::testing::Test {
 protected:
  // A QApplication has to exist before any widget is made, and seeding gives every test the same
  // starting files.
  void SetUp() override {
    test::EnsureApplication();
    settings.SeedDefaultSettings();
  }

  // Each call makes a new window, destroying the previous one, and hands it fake desktop hooks.
  // The colour and font dialogs answer with pickedColor and chosenFont, where an empty optional
  // acts as a cancelled dialog; folder openings and notices are only recorded.
  SettingsWindow& Open() {
    SettingsDesktop desktop;
    desktop.chooseColor = [this](QWidget*, const QColor&) {
      ++colorsAsked;
      return pickedColor;
    };
    desktop.chooseFont = [this](QWidget*, const QFont& current) {
      fontAskedWith = current;
      return chosenFont;
    };
    desktop.openFolder = [this](const std::filesystem::path& folder) { openedFolders.push_back(folder); };
    desktop.notify = [this](QWidget*, const QString& title, const QString& text) {
      notices.emplace_back(title.toStdString(), text.toStdString());
    };
    window = std::make_unique<SettingsWindow>(settings, nullptr, std::move(desktop));
    return *window;
  }
  // The field-table entry is used unchecked, so key must name a known field.
  std::string Stored(std::string_view key) const {
    const SettingsField* field = FindSettingsField(key);
    return settings.ReadSetting(field->file, field->section, field->key);
  }
  // The three settings files as bytes.
  std::vector<std::string> Files() const {
    return {run.read("Bin/config/config.ini"), run.read("Bin/config/EQ.ini"), run.read("Bin/config/Aero.ini")};
  }
  // The widget maps are looked up with at(), so a key without a widget of that kind throws
  // std::out_of_range instead of yielding null.
  QLineEdit& Edit(std::string_view key) { return *window->Widgets().edits.at(key); }
  QCheckBox& Check(std::string_view key) { return *window->Widgets().checks.at(key); }
  ColorPicker& Picker(std::string_view key) { return *window->Widgets().colors.at(key); }
  QComboBox& Choice(std::string_view key) { return *window->Widgets().choices.at(key); }
  // Runs events until the window's fade-out has closed it.
  void WaitUntilHidden() {
    QElapsedTimer timer;
    timer.start();
    while (window->isVisible() && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  // Presses a drawn button of the frame ("确认", "取消").
  void ClickFrameButton(const QString& caption) {
    SkinFrame& frame = window->Frame();
    // Frame controls are numbered from 1 through ControlCount. Only text buttons are compared by
    // caption, the first match is clicked at its centre, and a missing caption records a failure
    // without stopping the test.
    for (int id = 1; id <= frame.ControlCount(); ++id) {
      auto* button = dynamic_cast<FrameTextButton*>(&frame.Control(id));
      if (button && button->Text() == caption) return test::Click(*window, button->Bounds().center());
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
  }

  // run is declared before settings, so the directory exists by the time the store is built on its
  // path.
  test::TempDir run;
  ConfigStore settings{RunDirectory(run.path())};
  std::unique_ptr<SettingsWindow> window;
  std::optional<QFont> chosenFont;
  std::optional<QColor> pickedColor = QColor(kPickedColor);
  int colorsAsked = 0;
  QFont fontAskedWith;
  std::vector<std::filesystem::path> openedFolders;
  std::vector<std::pair<std::string, std::string>> notices;
};

// A stored value for every field, none of them the first-start value.
std::vector<std::pair<std::string_view, std::string>> DistinctValues() {
  std::vector<std::pair<std::string_view, std::string>> values;
  // Checks alternate between "真" and "假" so both states are read back. Each colour adds 4099 to a
  // running value (5099, 9198, …), so no two colours match. Numbers take maximum - 1 and choices
  // maximum, values the window must show unchanged.
  int colour = 1000;
  bool check = true;
  for (const SettingsField& field : SettingsFields()) {
    std::string text;
    switch (field.form) {
      case FieldForm::kCheck:
        text = check ? "真" : "假";
        check = !check;
        break;
      case FieldForm::kTrayCheck:
        text = "0";
        break;
      case FieldForm::kText:
        text = "文泉驿微米黑";
        break;
      case FieldForm::kNumber:
      case FieldForm::kDecimal:
        text = std::to_string(field.maximum - 1);
        break;
      case FieldForm::kColor:
        text = std::to_string(colour += 4099);
        break;
      case FieldForm::kChoice:
        text = std::to_string(field.maximum);
        break;
    }
    values.emplace_back(field.key, text);
  }
  // Snapping on, so its pixels are written too.
  std::ranges::find(values, std::string_view("粘合"), &decltype(values)::value_type::first)->second = "真";
  return values;
}

// Stores a non-default value in every field and snapshots the three files' bytes. Then checks that
// each widget shows its stored value and that Confirm writes exactly those bytes back.
TEST_F(SettingsWindowTest, EveryFieldShowsItsKeyAndConfirmWritesTheSameBytes) {
  for (const auto& [key, text] : DistinctValues()) {
    const SettingsField* field = FindSettingsField(key);
    settings.WriteSetting(field->file, field->section, field->key, text);
  }
  const std::vector<std::string> before = Files();
  Open();
  for (const auto& [key, text] : DistinctValues()) {
    const SettingsField& field = *FindSettingsField(key);
    SCOPED_TRACE(std::string(key));
    switch (field.form) {
      case FieldForm::kCheck:
        EXPECT_EQ(Check(key).isChecked(), text == "真");
        break;
      case FieldForm::kTrayCheck:
        EXPECT_TRUE(Check(key).isChecked()) << "\"0\" is checked";
        break;
      case FieldForm::kText:
      case FieldForm::kNumber:
      case FieldForm::kDecimal:
        EXPECT_EQ(Edit(key).text(), Q(text));
        break;
      case FieldForm::kColor:
        EXPECT_EQ(std::to_string(Picker(key).Value()), text);
        break;
      case FieldForm::kChoice:
        EXPECT_EQ(Choice(key).currentData().toString(), Q(text));
        break;
    }
  }
  // The aero opacity field has a maximum of 255, so DistinctValues stored 254 and the slider must
  // start there.
  EXPECT_EQ(window->Widgets().aeroSlider->value(), 254) << "the slider starts at the stored opacity";

  window->Confirm();
  EXPECT_EQ(Files(), before);
  EXPECT_NE(run.read("Bin/config/config.ini").find(Utf8ToGb18030("字体=文泉驿微米黑")), std::string::npos)
      << "the font name is stored in GB18030";
  EXPECT_FALSE(window->isVisible());
}

TEST_F(SettingsWindowTest, AChangedFieldWritesItsNewValueAndNothingElseChanges) {
  // Gives the snapping pixels a stored value, because Confirm writes that key only while snapping
  // is on and the loop below compares it as one of the other fields.
  settings.WriteSetting(kConfigIni, "靠边自动粘合", "粘合像素", "5");
  Open();
  window->Confirm();  // every key stored once
  // Each iteration reopens the window and changes exactly one field. Snapping is switched back on
  // first because the iteration for "粘合" itself clicks it off.
  for (const SettingsField& field : SettingsFields()) {
    SCOPED_TRACE(std::string(field.key));
    settings.WriteSetting(kConfigIni, "靠边自动粘合", "粘合", "真");  // so its pixels are written
    Open();
    std::string expected;
    switch (field.form) {
      case FieldForm::kCheck:
        expected = Check(field.key).isChecked() ? "假" : "真";
        Check(field.key).click();
        break;
      case FieldForm::kTrayCheck:
        // The tray check stores "0" when checked and "2" when unchecked, so clicking a checked box
        // expects "2".
        expected = Check(field.key).isChecked() ? "2" : "0";
        Check(field.key).click();
        break;
      case FieldForm::kText:
        expected = "楷体";
        Edit(field.key).setText(Q(expected));
        break;
      case FieldForm::kNumber:
      case FieldForm::kDecimal:
        expected = std::to_string(field.minimum + 1);
        Edit(field.key).setText(Q(expected));
        break;
      case FieldForm::kColor:
        expected = kPickedColorRef;
        Picker(field.key).Choose();
        break;
      case FieldForm::kChoice:
        // Steps to the next entry, wrapping from the last back to the first, so the selection
        // differs whenever the combo has more than one item.
        Choice(field.key).setCurrentIndex((Choice(field.key).currentIndex() + 1) % Choice(field.key).count());
        expected = Choice(field.key).currentData().toString().toStdString();
        break;
    }
    // The other fields are captured after the change but before Confirm, so any write Confirm
    // makes to them shows up as a difference.
    std::vector<std::pair<std::string_view, std::string>> others;
    for (const SettingsField& other : SettingsFields()) {
      if (other.key != field.key) others.emplace_back(other.key, Stored(other.key));
    }
    window->Confirm();
    EXPECT_EQ(Stored(field.key), expected);
    if (field.key == "粘合") continue;  // unchecking it keeps the pixels, checked below
    for (const auto& [key, text] : others) EXPECT_EQ(Stored(key), text) << key;
  }
}

// Each case types into one box and checks what Confirm stores. Out-of-range numbers are clamped
// ("150" becomes "99"), unparsable or empty text such as "abc", "-" or "1e3" keeps the stored
// value, spaces are trimmed, and decimals keep one place ("2.54" stores "2.5").
TEST_F(SettingsWindowTest, NumbersAreHeldToTheirRangesAndAnEmptyBoxKeepsTheStoredValue) {
  struct Case {
    std::string_view key;
    const char* typed;
    std::string_view stored;
  };
  // The untagged pre-amplification reads back empty after seeding, so both "4,5" and an empty box
  // leave it empty. A 20-digit number clamps to 255 rather than being rejected.
  for (const Case& c : {Case{"播放速度", "", "10"},
                        {"播放速度", "abc", "10"},
                        {"播放速度", "0", "1"},
                        {"播放速度", "150", "99"},
                        {"播放速度", " 42 ", "42"},
                        {"频谱宽度", "12", "9"},
                        {"频谱宽度", "-", "6"},
                        {"透明度", "-5", "-1"},
                        {"透明度", "300", "255"},
                        {"透明度", "-1", "-1"},
                        {"透明度", "99999999999999999999", "255"},
                        {"主颜色透明度", "250", "200"},
                        {"进度条未播放颜色透明度", "101", "100"},
                        {"播放器下半次配色透明度", "-3", "0"},
                        {"字体大小", "3", "6"},
                        {"字体大小", "100", "72"},
                        {"字体大小", "1e3", "16"},
                        {"有增益信息预放大", "2.54", "2.5"},
                        {"有增益信息预放大", " -3 ", "-3"},
                        {"有增益信息预放大", "20", "15"},
                        {"无增益信息预放大", "-15.5", "-15"},
                        {"无增益信息预放大", "+0.04", "0"},
                        {"无增益信息预放大", "4,5", ""},
                        {"无增益信息预放大", "", ""}}) {
    SCOPED_TRACE(std::string(c.key) + " typed \"" + c.typed + "\"");
    // Removing the config folder and reseeding keeps one case's write from becoming the next
    // case's stored value.
    std::filesystem::remove_all(run / "Bin/config");
    settings.SeedDefaultSettings();
    Open();
    Edit(c.key).setText(QString::fromUtf8(c.typed));
    window->Confirm();
    EXPECT_EQ(Stored(c.key), c.stored);
  }

  // The snapping pixels are written only while snapping is checked, so the box is checked before
  // the oversized value is typed.
  Open();
  Check("粘合").setChecked(true);
  Edit("粘合像素").setText("9999");
  window->Confirm();
  EXPECT_EQ(Stored("粘合像素"), "688") << "at most the main window's height";
}

// With no stored pixels the box shows 5. Later, unchecking snapping keeps the stored 20 and drops
// the 30 typed beside it.
TEST_F(SettingsWindowTest, SnappingPixelsShowFiveUntilStoredAndUncheckingKeepsThem) {
  Open();
  EXPECT_FALSE(Check("粘合").isChecked());
  EXPECT_EQ(Edit("粘合像素").text(), "5");
  window->Confirm();
  EXPECT_EQ(Stored("粘合"), "假");
  EXPECT_EQ(Stored("粘合像素"), "") << "written only while snapping is on";

  settings.WriteSetting(kConfigIni, "靠边自动粘合", "粘合", "真");
  settings.WriteSetting(kConfigIni, "靠边自动粘合", "粘合像素", "20");
  Open();
  Check("粘合").setChecked(false);
  Edit("粘合像素").setText("30");
  window->Confirm();
  EXPECT_EQ(Stored("粘合"), "假");
  EXPECT_EQ(Stored("粘合像素"), "20");
}

TEST_F(SettingsWindowTest, CancelAndTheCloseButtonWriteNothing) {
  const std::vector<std::string> before = Files();
  // Both exits are tried against the same snapshot, after the same three edits: caption button 1
  // of the frame, and the drawn "取消" button.
  for (const bool closeButton : {false, true}) {
    Open();
    window->show();
    Edit("播放速度").setText("50");
    Picker("主颜色").Choose();
    Check("自动下载歌词").click();
    if (closeButton) {
      test::Click(*window, window->Frame().Captions().Button(1).rect.center());
    } else {
      ClickFrameButton(QStringLiteral("取消"));
    }
    // Drain runs pending events, so a write made while closing would land before the bytes are
    // compared.
    test::Drain();
    EXPECT_EQ(Files(), before);
  }
}

TEST_F(SettingsWindowTest, ConfirmButtonWritesAndEachFileIsWrittenOnce) {
  Open();
  window->show();
  Edit("频谱宽度").setText("3");
  Edit("字体大小").setText("20");
  // A file replaced by renaming a new one over it gets a new inode, while a rewrite in place keeps
  // the old one. A failed stat leaves st_ino at 0.
  const auto inodeOf = [this](const char* file) {
    struct stat st {};
    ::stat((run / file).c_str(), &st);
    return st.st_ino;
  };
  const ino_t configBefore = inodeOf("Bin/config/config.ini");
  ClickFrameButton(QStringLiteral("确认"));
  EXPECT_EQ(Stored("频谱宽度"), "3");
  EXPECT_EQ(Stored("字体大小"), "20");
  EXPECT_NE(inodeOf("Bin/config/config.ini"), configBefore) << "replaced whole, through a temporary file";
}

// Each reset writes its defaults at once, without Confirm. Its keys are first set to "7" so the
// write is visible, an unsaved speed edit must not be stored, exactly one notice is expected, and
// the window must fade out.
TEST_F(SettingsWindowTest, EachResetWritesItsDefaultsSaysSoAndCloses) {
  struct Case {
    SettingsReset reset;
    std::vector<std::pair<std::string_view, std::string_view>> defaults;
    const char* message;
  };
  const std::vector<Case> cases{
      {SettingsReset::kSpectrumColors,
       {{"主颜色", "16777215"}, {"次颜色", "16777215"}, {"主颜色透明度", "180"}, {"次颜色透明度", "180"}},
       "频谱颜色恢复成功！"},
      {SettingsReset::kOtherColors,
       {{"进度条未播放颜色", "128"},
        {"进度条已播放颜色", "16754943"},
        {"进度条未播放颜色透明度", "100"},
        {"播放滚动标题颜色", "16777215"},
        {"播放总时间颜色", "16777215"},
        {"播放时间颜色", "16777215"},
        {"歌手名称标题颜色", "16777215"}},
       "其它颜色恢复成功！"},
      {SettingsReset::kListColors,
       {{"列表框选中颜色", "36583"},
        {"播放中颜色", "12607488"},
        {"序号颜色", "16777215"},
        {"歌曲颜色", "16777215"},
        {"时间颜色", "16777215"},
        {"滚动条激活颜色", "255"},
        {"滚动条未激活颜色", "65280"},
        {"滚动条未拉动颜色", "65535"},
        {"滚动条拉动颜色", "16711824"}},
       "列表颜色恢复到默认成功！"},
      {SettingsReset::kBandColors,
       {{"播放器上半配色", "0"},
        {"播放器上半配色透明度", "180"},
        {"播放器上半次配色", "0"},
        {"播放器下半配色", "0"},
        {"播放器下半次配色", "0"},
        {"播放器下半次配色透明度", "180"}},
       "恢复界面颜色到默认成功！"},
      {SettingsReset::kLyricsColors,
       {{"歌词颜色", "16777215"},
        {"歌词颜色透明度", "180"},
        {"淡入颜色", "65535"},
        {"淡入颜色描边", "0"},
        {"淡入颜色描边透明度", "180"},
        {"字体大小", "16"},
        {"字体", "宋体"}},
       "恢复歌词颜色到默认成功！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    for (const auto& [key, value] : c.defaults) {
      const SettingsField* field = FindSettingsField(key);
      settings.WriteSetting(field->file, field->section, field->key, "7");
    }
    Open();
    window->show();
    Edit("播放速度").setText("77");  // an unsaved edit elsewhere is dropped
    // notices lives in the fixture and would otherwise still hold the previous case's notice.
    notices.clear();
    window->Widgets().resets.at(c.reset)->click();
    for (const auto& [key, value] : c.defaults) EXPECT_EQ(Stored(key), value) << key;
    EXPECT_EQ(Stored("播放速度"), "10");
    EXPECT_THAT(notices, ElementsAre(Pair("设置成功！", c.message)));
    WaitUntilHidden();
    EXPECT_FALSE(window->isVisible()) << "the window closes after its notice";
  }
}

TEST_F(SettingsWindowTest, AResetShowsTheDrawnNoticeBoxThenTheWindowCloses) {
  // Built without fake desktop hooks, so the window shows its own drawn notice box. The handler is
  // registered before the click, so it is in place to read the title and close the box.
  window = std::make_unique<SettingsWindow>(settings);
  window->show();
  QString title;
  test::WhenOpen(QStringLiteral("NoticeBox"), [&](QWidget& box) {
    title = box.windowTitle();
    box.close();
  });
  window->Widgets().resets.at(SettingsReset::kListColors)->click();
  EXPECT_EQ(title, "设置成功！");
  WaitUntilHidden();
  EXPECT_FALSE(window->isVisible()) << "faded out and closed";
}

TEST_F(SettingsWindowTest, AeroSliderAndBoxMirrorEachOther) {
  Open();
  // The box shows the stored opacity 250. The slider accepts -1, the bottom of the opacity range,
  // and typing key by key after clearing the box moves the slider back.
  EXPECT_EQ(Edit("透明度").text(), "250") << "the stored opacity, not a fixed text";
  window->Widgets().aeroSlider->setValue(-1);
  EXPECT_EQ(Edit("透明度").text(), "-1");
  Edit("透明度").setText("");
  QTest::keyClicks(&Edit("透明度"), "120");
  EXPECT_EQ(window->Widgets().aeroSlider->value(), 120);
}

TEST_F(SettingsWindowTest, FontChoicePreviewFolderAndPlugins) {
  // Of these three files, other.dll must be left out of the plugin list, with bass_fx.dll listed
  // first.
  run.write("bin/dll/bass_fx.dll", "x");
  run.write("bin/dll/bassflac.dll", "x");
  run.write("bin/dll/other.dll", "x");
  Open();
  EXPECT_EQ(window->Widgets().plugins->count(), 2);
  EXPECT_EQ(window->Widgets().plugins->item(0)->text(), "bass_fx.dll");

  QLabel& preview = *window->Widgets().preview;
  EXPECT_EQ(preview.text(), "Tavio音乐，不一样的乐趣");
  EXPECT_EQ(preview.font().pixelSize(), 16);
  EXPECT_EQ(preview.palette().color(QPalette::WindowText), QColor(Qt::white));
  Picker("歌词颜色").Choose();
  EXPECT_EQ(preview.palette().color(QPalette::WindowText), QColor(kPickedColor)) << "follows the colour";

  QFont chosen(QStringLiteral("DejaVu Sans"));
  chosen.setPixelSize(24);
  chosenFont = chosen;
  // ChooseFont hands the dialog the current preview font and copies the chosen family and pixel
  // size into the two boxes. It then asks for a colour, which pickedColor still answers with
  // kPickedColor.
  window->ChooseFont();
  EXPECT_EQ(fontAskedWith.pixelSize(), 16);
  EXPECT_EQ(Edit("字体").text(), "DejaVu Sans");
  EXPECT_EQ(Edit("字体大小").text(), "24");
  EXPECT_EQ(preview.font().pixelSize(), 24) << "follows the font";
  chosenFont.reset();
  window->ChooseFont();
  EXPECT_EQ(Edit("字体").text(), "DejaVu Sans") << "a cancelled dialog changes nothing";

  // The lyrics folder, named Lrc, must exist by the time it is handed to the desktop to open.
  window->Widgets().openLyricsFolder->click();
  ASSERT_EQ(openedFolders.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(openedFolders[0]));
  EXPECT_EQ(openedFolders[0].filename(), "Lrc");

  std::filesystem::remove_all(run / "bin/dll");
  window->Widgets().reloadPlugins->click();
  EXPECT_EQ(window->Widgets().plugins->count(), 0);
  EXPECT_THAT(notices, ElementsAre(Pair("刷新成功！", "刷新插件成功！"))) << "even for an empty folder";
}

// A chosen font is followed by a colour dialog. Cancelling the colour keeps the new size and the
// old colour, and cancelling the font skips the colour dialog, so colorsAsked only reaches 2.
TEST_F(SettingsWindowTest, AChosenFontIsFollowedByItsColour) {
  Open();
  QFont chosen(QStringLiteral("DejaVu Sans"));
  chosen.setPixelSize(20);
  chosenFont = chosen;
  pickedColor = QColor(0xff, 0x80, 0x00);
  window->ChooseFont();
  EXPECT_EQ(colorsAsked, 1);
  EXPECT_EQ(Picker("歌词颜色").Color(), QColor(0xff, 0x80, 0x00));
  EXPECT_EQ(window->Widgets().preview->palette().color(QPalette::WindowText), QColor(0xff, 0x80, 0x00));

  pickedColor.reset();
  chosen.setPixelSize(30);
  chosenFont = chosen;
  window->ChooseFont();
  EXPECT_EQ(Edit("字体大小").text(), "30") << "a cancelled colour keeps the chosen font";
  EXPECT_EQ(Picker("歌词颜色").Color(), QColor(0xff, 0x80, 0x00));

  chosenFont.reset();
  window->ChooseFont();
  EXPECT_EQ(colorsAsked, 2) << "no colour is asked for after a cancelled font";
  window->Confirm();
  EXPECT_EQ(Stored("歌词颜色"), "33023");  // 0x0080ff
}

TEST_F(SettingsWindowTest, PagesCarryTheirCaptionsAndHoverTexts) {
  Open();
  QTabWidget& tabs = *window->Widgets().tabs;
  // Each page has a caption and a separate hover text; four of the eight pages use a hover text
  // that differs from the caption.
  EXPECT_EQ(tabs.objectName(), "高级选择夹1");
  std::vector<std::pair<std::string, std::string>> pages;
  for (int i = 0; i < tabs.count(); ++i)
    pages.emplace_back(tabs.tabText(i).toStdString(), tabs.tabToolTip(i).toStdString());
  EXPECT_THAT(pages,
              ElementsAre(Pair("基本设置", "基本设置"), Pair("系统设置", "系统设置"), Pair("颜色设置", "全局颜色设置"),
                          Pair("播放列表颜色", "播放列表颜色"), Pair("全局颜色", "播放器局部颜色"),
                          Pair("歌词设置", "歌词全局设置"), Pair("插件管理", "插件管理"),
                          Pair("播放设置", "无缝播放与回放增益")));
  EXPECT_EQ(window->windowTitle(), "设置");
  EXPECT_EQ(window->size(), QSize(680, 488));
}

// The playback page shows the playback's own defaults while its keys are
// missing, and what it writes is what the playback reads.
TEST_F(SettingsWindowTest, PlaybackPageShowsTheDefaultsAndWritesWhatThePlaybackReads) {
  // With the playback keys absent, the page shows gapless playback on, the track mode, both
  // pre-amplifications at 0 and clipping prevention on.
  Open();
  window->ShowPage(kSettingsPlaybackPage);
  EXPECT_TRUE(Check(kGaplessKey).isChecked());
  EXPECT_EQ(Choice(kReplayGainModeKey).currentText(), "按曲目");
  EXPECT_EQ(Edit(kPreampTaggedKey).text(), "0");
  EXPECT_EQ(Edit(kPreampUntaggedKey).text(), "0");
  EXPECT_TRUE(Check(kPreventClippingKey).isChecked());
  window->show();
  test::Drain();
  // Saves a picture of the drawn page under TAVIO_SCREENSHOT_DIR; save returns false if the folder
  // could not be made.
  QDir().mkpath(QStringLiteral(TAVIO_SCREENSHOT_DIR "/dialogs"));
  EXPECT_TRUE(window->grab().save(QStringLiteral(TAVIO_SCREENSHOT_DIR "/dialogs/settings-playback.png")));

  Check(kGaplessKey).click();
  // Off is item 0 and index 2 reads back as the album mode. Clicking both checks turns gapless
  // playback and clipping prevention off.
  Choice(kReplayGainModeKey).setCurrentIndex(2);
  Edit(kPreampTaggedKey).setText("-2.5");
  Edit(kPreampUntaggedKey).setText("6");
  Check(kPreventClippingKey).click();
  window->Confirm();
  EXPECT_FALSE(ReadGapless(settings));
  EXPECT_EQ(ReadReplayGainSettings(settings), (ReplayGainSettings{ReplayGainMode::Album, -2.5, 6, false}));

  settings.WriteSetting(kConfigIni, kPlaybackSection, kReplayGainModeKey, "7");  // no such mode
  Open();
  EXPECT_EQ(Choice(kReplayGainModeKey).currentText(), "按曲目");
  EXPECT_EQ(Choice(kReplayGainModeKey).itemText(0), "关闭");
}

}  // namespace
}  // namespace tavio
