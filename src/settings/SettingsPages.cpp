/*
 * Builds the settings window's tab control and its eight pages of Qt widgets, each at a fixed
 * pixel position relative to its parent page or group box. PageBuilder makes every widget. Its
 * keyed helpers (Edit, Check, Choice, Picker) name each widget after its settings key and record
 * it in the SettingsWidgets maps. The Plain variants make widgets that are recorded nowhere.
 * BuildSettingsPages creates the tab widget first, since AddPage adds tabs to it, then runs the
 * page builders in a fixed order that sets the tab indices. It returns the filled SettingsWidgets
 * for the window to load, read and connect. Each widget is parented to its page or group, so Qt's
 * parent ownership deletes it with the tab widget.
 */
#include "settings/SettingsPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>

#include "config/PlaybackSettings.h"
#include "ui/WindowPlacement.h"

namespace tavio {
namespace {

// Row height shared by edits, labels and pickers; edits placed inside a check box's caption gap
// are two pixels shorter.
constexpr int kRow = 24;
// A picker row is a 120-pixel caption, then a 56 by 24 swatch, then for Alpha a 46-pixel box; at x
// 16 the swatch spans 136 to 192.
constexpr int kPickerLabelWidth = 120;
constexpr QSize kPickerSize(56, kRow);
constexpr int kAlphaWidth = 46;

// Uses the view's explicit length, so a view that is not null-terminated still converts correctly.
QString Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

// Builds the widgets of one page; positions are relative to their parent.
class PageBuilder {
 public:
  // Keeps references only, so it must not outlive the SettingsWidgets it fills or the chooser;
  // this holds for the one local builder in BuildSettingsPages.
  PageBuilder(SettingsWidgets& widgets, const ColorPicker::Chooser& chooseColor)
      : widgets_(widgets), chooseColor_(chooseColor) {}

  // The page is created without a parent and addTab reparents it to the tab widget. Tab indices
  // follow the order pages are added, so the calls in BuildSettingsPages fix the indices that
  // ShowPage and Page use.
  QWidget* AddPage(const QString& caption, const QString& hover) {
    auto* page = new QWidget;
    const int index = widgets_.tabs->addTab(page, caption);
    widgets_.tabs->setTabToolTip(index, hover);
    return page;
  }

  QGroupBox* Group(QWidget* parent, const QString& title, QRect rect) {
    auto* group = new QGroupBox(title, parent);
    group->setGeometry(rect);
    return group;
  }

  // A non-null role becomes a dynamic property that the window's style sheet matches: "hint"
  // labels are drawn grey and "note" labels red.
  QLabel* Label(QWidget* parent, const QString& text, QRect rect, const char* role = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(rect);
    if (role) label->setProperty("role", role);
    return label;
  }

  // Registering the edit under key in widgets_.edits is how the window finds it to load and write.
  // The map keeps the view itself, so key must point at storage that lasts as long as the map, as
  // the literals and constants passed here do. A repeated key replaces the earlier entry.
  QLineEdit* Edit(QWidget* parent, std::string_view key, QRect rect) {
    QLineEdit* edit = PlainEdit(parent, rect);
    edit->setObjectName(Text(key));
    widgets_.edits[key] = edit;
    return edit;
  }

  // An edit recorded nowhere, so the window neither loads nor saves it.
  QLineEdit* PlainEdit(QWidget* parent, QRect rect) {
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(rect);
    return edit;
  }

  // Same registration as Edit, into widgets_.checks under key.
  QCheckBox* Check(QWidget* parent, const QString& text, std::string_view key, QPoint at) {
    QCheckBox* box = PlainCheck(parent, text, at);
    box->setObjectName(Text(key));
    widgets_.checks[key] = box;
    return box;
  }

  // adjustSize fits the box to its caption before it is placed, so its geometry is final when
  // EditInGap measures from it and when the shutdown minutes box is placed at its right edge.
  QCheckBox* PlainCheck(QWidget* parent, const QString& text, QPoint at) {
    auto* box = new QCheckBox(text, parent);
    box->adjustSize();
    box->move(at);
    return box;
  }

  // An edit box filling the gap of blanks inside a check box's caption.
  QLineEdit* EditInGap(QCheckBox* box, const QString& beforeGap, int blanks, std::string_view key) {
    const QFontMetrics metrics(box->font());
    const QStyle* style = box->style();
    // x is where the gap starts: the box's left edge, plus the indicator and the spacing after it,
    // plus the caption text before the blanks. For example, at box x 28 with a 13-pixel indicator,
    // 4 pixels of spacing and 120 pixels of text, x is 165.
    const int x = box->x() + style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                  style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box) +
                  metrics.horizontalAdvance(beforeGap);
    // The edit is inset 2 pixels at each end of the blank run and sits one pixel above the box's
    // top, so it covers the blanks without overlapping the text on either side.
    const QRect rect(x + 2, box->y() - 1, metrics.horizontalAdvance(QString(blanks, ' ')) - 4, kRow - 2);
    // An empty key gives a PlainEdit that is stored nowhere in widgets_.
    return key.empty() ? PlainEdit(box->parentWidget(), rect) : Edit(box->parentWidget(), key, rect);
  }

  // A drop-down list whose items stand for the stored numbers 0, 1, 2, ...
  QComboBox* Choice(QWidget* parent, std::string_view key, const QStringList& items, QRect rect) {
    auto* choice = new QComboBox(parent);
    // The item data is the index as text ("0", "1", ...). Load matches it with findData, and
    // FieldText returns it as the stored value.
    for (int i = 0; i < items.size(); ++i) choice->addItem(items[i], QString::number(i));
    choice->setGeometry(rect);
    choice->setObjectName(Text(key));
    widgets_.choices[key] = choice;
    return choice;
  }

  ColorPicker* Picker(QWidget* parent, const QString& caption, std::string_view key, QPoint at) {
    // The caption label takes the first 120 pixels of the row and the swatch sits right after it;
    // the tooltip repeats the caption.
    Label(parent, caption, QRect(at, QSize(kPickerLabelWidth, kRow)));
    auto* picker = new ColorPicker(parent, chooseColor_);
    picker->setGeometry(QRect(at + QPoint(kPickerLabelWidth, 0), kPickerSize));
    picker->setObjectName(Text(key));
    picker->setToolTip(caption);
    widgets_.colors[key] = picker;
    return picker;
  }

  // An alpha box right of a picker at the same row, with its range hint.
  void Alpha(QWidget* parent, std::string_view key, QPoint pickerAt, const QString& hint) {
    // Computed from the picker's position so both share a row: at x 16 the box starts at 16 + 120
    // + 56 + 10 = 202 and its hint at 202 + 46 + 6 = 254.
    const int x = pickerAt.x() + kPickerLabelWidth + kPickerSize.width() + 10;
    Edit(parent, key, QRect(x, pickerAt.y(), kAlphaWidth, kRow));
    Label(parent, hint, QRect(x + kAlphaWidth + 6, pickerAt.y(), 110, kRow), "hint");
  }

  QPushButton* Button(QWidget* parent, const QString& text, QRect rect) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(rect);
    button->setCursor(Qt::PointingHandCursor);
    return button;
  }

  // Records the button under its reset kind; the window connects each recorded button to its own
  // Reset.
  void Reset(QWidget* parent, SettingsReset reset, const QString& text, QRect rect) {
    widgets_.resets[reset] = Button(parent, text, rect);
  }

 private:
  SettingsWidgets& widgets_;
  const ColorPicker::Chooser& chooseColor_;
};

const QString kRestartNote = QStringLiteral("重启Tavio后生效！");
const QString kAlpha200 = QStringLiteral("透明度 0 - 200");

// Becomes tab 0. The "粘合像素" edit sits inside the ten blanks of the "粘合" caption, and the minutes
// edit follows the shutdown box on the same row.
void BuildBasicPage(PageBuilder& b) {
  QWidget* page = b.AddPage(QStringLiteral("基本设置"), QStringLiteral("基本设置"));
  QGroupBox* special = b.Group(page, QStringLiteral("特殊功能："), QRect(12, 10, 610, 84));
  b.Check(special, QStringLiteral("播放时自动下载歌词并保存"), "自动下载歌词", {16, 26});
  b.Check(special, QStringLiteral("播放时自动获取歌手头像及专辑"), "获取歌手头像及专辑", {16, 54});
  b.Check(page, QStringLiteral("启动播放器时最小化到托盘"), "最小化到托盘", {28, 110});
  b.Check(page, QStringLiteral("启动播放器时禁止自动播放"), "启动播放器时禁止自动播放", {28, 140});
  b.Check(page, QStringLiteral("启动播放器时继续上一次的播放进度"), "续上一次的播放进度", {28, 170});
  QCheckBox* snap = b.Check(page, QStringLiteral("当窗口靠近时自动粘合          像素"), "粘合", {28, 200});
  b.EditInGap(snap, QStringLiteral("当窗口靠近时自动粘合"), 10, "粘合像素");
  // The tooltip is attached only when WindowSystemPlacesWindows() returns false; the box is built
  // and saved either way.
  if (!WindowSystemPlacesWindows()) snap->setToolTip(kNoDockingTip);
  // Powers the computer off after that many minutes, through the player's sleep timer.
  QCheckBox* shutdown = b.Check(page, QStringLiteral("自动关闭计算机"), "自动关闭计算机", {28, 230});
  // Placed 8 pixels past the check box's right edge, which is already final because PlainCheck
  // sized the box to its caption.
  b.Edit(page, "自动关闭分钟", QRect(shutdown->geometry().right() + 8, 228, 40, kRow - 2))
      ->setToolTip(QStringLiteral("分钟后关机"));
  // Shown as in every version of the window; it keeps nothing and does nothing.
  QCheckBox* title = b.PlainCheck(page, QStringLiteral("标题栏自动切换歌曲信息,滚动延时间隔          秒"), {28, 260});
  // An empty key yields an unregistered edit, so neither Load nor Confirm ever touches it.
  b.EditInGap(title, QStringLiteral("标题栏自动切换歌曲信息,滚动延时间隔"), 10, {});
}

// Built last, so it becomes tab 7.
void BuildPlaybackPage(PageBuilder& b) {
  QWidget* page = b.AddPage(QStringLiteral("播放设置"), QStringLiteral("无缝播放与回放增益"));
  QGroupBox* playing = b.Group(page, QStringLiteral("播放："), QRect(12, 10, 610, 84));
  b.Check(playing, QStringLiteral("无缝播放"), kGaplessKey, {16, 26});
  b.Label(playing, QStringLiteral("歌曲之间不留空隙，连续的专辑曲目衔接如一。"), QRect(36, 50, 560, kRow), "hint");

  QGroupBox* gain = b.Group(page, QStringLiteral("回放增益（按标签中的增益信息统一音量）："), QRect(12, 104, 610, 236));
  b.Label(gain, QStringLiteral("增益模式："), QRect(16, 28, 190, kRow));
  // The items stand for the stored numbers 0, 1 and 2, in the order listed.
  b.Choice(gain, kReplayGainModeKey, {QStringLiteral("关闭"), QStringLiteral("按曲目"), QStringLiteral("按专辑")},
           QRect(206, 28, 110, kRow));
  b.Label(gain, QStringLiteral("按曲目：每首歌曲音量一致；按专辑：保留专辑内的音量起伏。"), QRect(326, 28, 270, kRow * 2),
          "hint")
      ->setWordWrap(true);
  // One range text serves both preamp edits. It is only shown, since no validator is set on the
  // edits.
  const QString range = QStringLiteral("dB（-15 — 15）");
  b.Label(gain, QStringLiteral("有增益信息的文件预放大："), QRect(16, 76, 190, kRow));
  b.Edit(gain, kPreampTaggedKey, QRect(206, 76, 56, kRow));
  b.Label(gain, range, QRect(270, 76, 120, kRow), "hint");
  b.Label(gain, QStringLiteral("无增益信息的文件预放大："), QRect(16, 112, 190, kRow));
  b.Edit(gain, kPreampUntaggedKey, QRect(206, 112, 56, kRow));
  b.Label(gain, range, QRect(270, 112, 120, kRow), "hint");
  b.Check(gain, QStringLiteral("防止削波"), kPreventClippingKey, {16, 152});
  b.Label(gain, QStringLiteral("按标签中的峰值降低增益，使声音不超过满刻度。"), QRect(36, 176, 560, kRow), "hint");
}

// Becomes tab 1. The slider and the "透明度" edit show the same value, and SettingsWindow keeps them
// in step.
void BuildSystemPage(PageBuilder& b, SettingsWidgets& widgets) {
  QWidget* page = b.AddPage(QStringLiteral("系统设置"), QStringLiteral("系统设置"));
  b.Label(page, QStringLiteral("Aero透明度："), QRect(20, 24, 90, kRow));
  widgets.aeroSlider = new QSlider(Qt::Horizontal, page);
  widgets.aeroSlider->setObjectName(QStringLiteral("Aero滑块"));
  // The range starts at -1, the value the hint below gives for turning transparency off; setValue
  // clamps anything past 255.
  widgets.aeroSlider->setRange(-1, 255);
  widgets.aeroSlider->setGeometry(110, 24, 300, kRow);
  b.Edit(page, "透明度", QRect(420, 24, 56, kRow));
  b.Label(page, kRestartNote, QRect(486, 24, 130, kRow), "note");
  QLabel* hint = b.Label(page,
                         QStringLiteral("播放器全局透明度Aero为：0 - 255 之间，250最佳，因背景图片修改为最佳！"
                                        "-1则为关闭透明"),
                         QRect(20, 56, 590, 44), "hint");
  hint->setWordWrap(true);
  b.Label(page, QStringLiteral("频谱播放速度："), QRect(20, 124, 100, kRow));
  b.Edit(page, "播放速度", QRect(120, 124, 56, kRow));
  b.Label(page, QStringLiteral("1 — 99，默认10最佳！"), QRect(186, 124, 200, kRow), "hint");
  b.Label(page, QStringLiteral("频谱宽度："), QRect(20, 160, 100, kRow));
  b.Edit(page, "频谱宽度", QRect(120, 160, 56, kRow));
  b.Label(page, QStringLiteral("1 — 9，默认6最佳！"), QRect(186, 160, 200, kRow), "hint");
  // Placed at y 142, between the speed row at 124 and the width row at 160, so one note serves
  // both rows.
  b.Label(page, kRestartNote, QRect(400, 142, 130, kRow), "note");
}

// Becomes tab 2. Each Alpha is given the same point as its picker, so the alpha box lines up on
// that picker's row.
void BuildColorPage(PageBuilder& b) {
  QWidget* page = b.AddPage(QStringLiteral("颜色设置"), QStringLiteral("全局颜色设置"));
  QGroupBox* spectrum = b.Group(page, QStringLiteral("频谱显示颜色设置："), QRect(12, 6, 610, 96));
  b.Picker(spectrum, QStringLiteral("起伏频谱颜色："), "主颜色", {16, 26});
  b.Alpha(spectrum, "主颜色透明度", {16, 26}, kAlpha200);
  b.Picker(spectrum, QStringLiteral("冲击下降颜色："), "次颜色", {16, 60});
  b.Alpha(spectrum, "次颜色透明度", {16, 60}, kAlpha200);
  b.Reset(spectrum, SettingsReset::kSpectrumColors, QStringLiteral("恢复到默认设置"), QRect(470, 58, 120, 28));

  QGroupBox* other = b.Group(page, QStringLiteral("其它颜色相关："), QRect(12, 108, 610, 232));
  b.Picker(other, QStringLiteral("进度条未播放颜色："), "进度条未播放颜色", {16, 26});
  b.Alpha(other, "进度条未播放颜色透明度", {16, 26}, QStringLiteral("透明度 0 - 100"));
  b.Picker(other, QStringLiteral("进度条已播放颜色："), "进度条已播放颜色", {16, 60});
  b.Picker(other, QStringLiteral("播放滚动标题颜色："), "播放滚动标题颜色", {16, 94});
  b.Picker(other, QStringLiteral("歌手名称标题颜色："), "歌手名称标题颜色", {16, 128});
  b.Picker(other, QStringLiteral("播放时间颜色："), "播放时间颜色", {16, 162});
  b.Picker(other, QStringLiteral("播放总时间颜色："), "播放总时间颜色", {16, 196});
  b.Label(other, kRestartNote, QRect(220, 128, 130, kRow), "note");
  b.Reset(other, SettingsReset::kOtherColors, QStringLiteral("恢复到默认设置"), QRect(470, 192, 120, 28));
}

// Becomes tab 3; every picker here has a caption made from its own key.
void BuildListPage(PageBuilder& b) {
  QWidget* page = b.AddPage(QStringLiteral("播放列表颜色"), QStringLiteral("播放列表颜色"));
  QGroupBox* group = b.Group(page, QStringLiteral("播放列表颜色类："), QRect(12, 6, 610, 334));
  constexpr std::string_view kKeys[] = {"列表框选中颜色",   "播放中颜色",       "序号颜色",
                                        "歌曲颜色",         "时间颜色",         "滚动条激活颜色",
                                        "滚动条未激活颜色", "滚动条未拉动颜色", "滚动条拉动颜色"};
  for (int i = 0; i < 9; ++i) {
    // Lays the nine pickers out three per row, 200 pixels apart across and 44 down; for example, i
    // = 5 lands at (416, 74).
    const QPoint at(16 + (i % 3) * 200, 30 + (i / 3) * 44);
    // Each caption is its key followed by a full-width colon, so the label text and the stored key
    // always match.
    b.Picker(group, Text(kKeys[i]) + QStringLiteral("："), kKeys[i], at);
  }
  b.Reset(group, SettingsReset::kListColors, QStringLiteral("列表颜色恢复到默认"), QRect(450, 290, 140, 28));
}

// Becomes tab 4; only the first and the last of its four pickers get alpha boxes.
void BuildBandPage(PageBuilder& b) {
  QWidget* page = b.AddPage(QStringLiteral("全局颜色"), QStringLiteral("播放器局部颜色"));
  QGroupBox* group = b.Group(page, QStringLiteral("界面配色："), QRect(12, 6, 610, 334));
  b.Picker(group, QStringLiteral("播放器上半配色："), "播放器上半配色", {16, 30});
  b.Alpha(group, "播放器上半配色透明度", {16, 30}, kAlpha200);
  b.Picker(group, QStringLiteral("播放器上半次配色："), "播放器上半次配色", {16, 70});
  b.Picker(group, QStringLiteral("播放器下半配色："), "播放器下半配色", {16, 110});
  b.Picker(group, QStringLiteral("播放器下半次配色："), "播放器下半次配色", {16, 150});
  b.Alpha(group, "播放器下半次配色透明度", {16, 150}, kAlpha200);
  b.Label(group, QStringLiteral("注意：全局颜色设置需要重启Tavio后才能生效！"), QRect(16, 200, 400, kRow), "note");
  b.Reset(group, SettingsReset::kBandColors, QStringLiteral("恢复界面颜色到默认"), QRect(450, 290, 140, 28));
}

// Becomes tab 5. The preview label and the three buttons are kept in widgets so the window can
// restyle and connect them.
void BuildLyricsPage(PageBuilder& b, SettingsWidgets& widgets) {
  QWidget* page = b.AddPage(QStringLiteral("歌词设置"), QStringLiteral("歌词全局设置"));
  QGroupBox* lyrics = b.Group(page, QStringLiteral("歌词设置："), QRect(12, 6, 610, 100));
  widgets.preview = b.Label(lyrics, kPreviewText, QRect(16, 26, 420, 60));
  // This object name is what the style sheet's QLabel#歌词预览 rule selects to give the preview its
  // dark rounded background.
  widgets.preview->setObjectName(QStringLiteral("歌词预览"));
  widgets.preview->setAlignment(Qt::AlignCenter);
  widgets.preview->setAutoFillBackground(false);
  widgets.openLyricsFolder = b.Button(lyrics, QStringLiteral("打开歌词所在文件夹"), QRect(450, 42, 144, 28));

  QGroupBox* list = b.Group(page, QStringLiteral("播放列表歌词设置："), QRect(12, 112, 610, 228));
  b.Label(list, QStringLiteral("全局歌词字体："), QRect(16, 26, 100, kRow));
  b.Edit(list, "字体", QRect(116, 26, 120, kRow));
  widgets.chooseFont = b.Button(list, QStringLiteral("选择字体"), QRect(244, 24, 80, 28));
  b.Label(list, kRestartNote, QRect(334, 26, 130, kRow), "note");
  b.Label(list, QStringLiteral("歌词字体大小："), QRect(16, 60, 100, kRow));
  b.Edit(list, "字体大小", QRect(116, 60, 56, kRow));
  b.Picker(list, QStringLiteral("歌词颜色："), "歌词颜色", {16, 98});
  b.Alpha(list, "歌词颜色透明度", {16, 98}, kAlpha200);
  // The caption differs from the key; "淡入颜色" is the key that Load and Confirm use.
  b.Picker(list, QStringLiteral("高亮颜色："), "淡入颜色", {16, 132});
  b.Picker(list, QStringLiteral("淡入颜色描边："), "淡入颜色描边", {16, 166});
  b.Alpha(list, "淡入颜色描边透明度", {16, 166}, kAlpha200);
  b.Reset(list, SettingsReset::kLyricsColors, QStringLiteral("恢复歌词颜色到默认"), QRect(450, 186, 140, 28));
}

// Becomes tab 6. The list is filled by SettingsWindow::LoadPlugins, not here.
void BuildPluginPage(PageBuilder& b, SettingsWidgets& widgets) {
  QWidget* page = b.AddPage(QStringLiteral("插件管理"), QStringLiteral("插件管理"));
  QGroupBox* group = b.Group(page, QStringLiteral("系统插件："), QRect(12, 6, 610, 334));
  widgets.plugins = new QListWidget(group);
  widgets.plugins->setObjectName(QStringLiteral("插件列表"));
  widgets.plugins->setGeometry(16, 26, 578, 256);
  widgets.reloadPlugins = b.Button(group, QStringLiteral("重新载入"), QRect(494, 292, 100, 28));
}

}  // namespace

// The tab widget must exist before any page builder runs, since AddPage adds to widgets.tabs. The
// call order below fixes the tab indices, so reordering it changes which page ShowPage(index)
// opens.
SettingsWidgets BuildSettingsPages(QWidget& window, const QRect& place, const ColorPicker::Chooser& chooseColor) {
  SettingsWidgets widgets;
  widgets.tabs = new QTabWidget(&window);
  widgets.tabs->setObjectName(QStringLiteral("高级选择夹1"));
  widgets.tabs->setGeometry(place);
  widgets.tabs->setDocumentMode(false);
  PageBuilder builder(widgets, chooseColor);
  BuildBasicPage(builder);
  BuildSystemPage(builder, widgets);
  BuildColorPage(builder);
  BuildListPage(builder);
  BuildBandPage(builder);
  BuildLyricsPage(builder, widgets);
  BuildPluginPage(builder, widgets);
  BuildPlaybackPage(builder);
  return widgets;
}

}  // namespace tavio
