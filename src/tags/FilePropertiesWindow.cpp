/*
 * Shows the tags of one song at a time in a frameless, fixed-size window with four tabs: the
 * properties boxes, the lyrics editor, the cover picture and read-only ReplayGain values. ShowSong
 * is the only path that fills the fields. It clears every box, picks one of three TagInfo records
 * by file kind, reads the file's tags into that record and hands it to Fill. The previous and next
 * buttons first move the context on, then show whatever song the context now names as current.
 * Saving lyrics passes the editor's text to SaveFolderLyrics and reports the outcome through the
 * context's notify.
 */
#include "tags/FilePropertiesWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "lyrics/SongLyrics.h"
#include "tags/ReplayGainText.h"
#include "ui/PictureDecoding.h"
#include "ui/QtText.h"
#include "ui/dialogs/DialogPlacement.h"

namespace tavio {
namespace {

// Each helper parents the new widget to the given one, so Qt deletes it with its parent and
// callers need not keep the pointer.
QLabel* AddLabel(QWidget& parent, const char* text, QRect bounds) {
  auto* label = new QLabel(QString::fromUtf8(text), &parent);
  label->setGeometry(bounds);
  return label;
}

QPushButton* AddButton(QWidget& parent, const char* text, QRect bounds) {
  auto* button = new QPushButton(QString::fromUtf8(text), &parent);
  button->setGeometry(bounds);
  return button;
}

// The label is placed but not returned; only the combo box comes back to the caller.
QComboBox* AddCombo(QWidget& parent, const char* label, QStringList items, QRect labelBounds, QRect bounds) {
  AddLabel(parent, label, labelBounds);
  auto* combo = new QComboBox(&parent);
  combo->addItems(items);
  combo->setGeometry(bounds);
  return combo;
}

}  // namespace

FilePropertiesWindow::FilePropertiesWindow(FilePropertiesContext context, QByteArray picture)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), context_(std::move(context)) {
  setObjectName(QStringLiteral("FilePropertiesWindow"));
  setWindowTitle(QStringLiteral("文件属性"));
  setFixedSize(520, 470);

  // Pages are built without a parent; addTab reparents each one to the tab widget.
  pages_ = new QTabWidget(this);
  pages_->setGeometry(8, kFrameClientTop + 4, 504, 390);
  pages_->addTab(BuildPropertiesPage(), QStringLiteral("属性"));
  pages_->addTab(BuildLyricsPage(), QStringLiteral("歌词"));
  pages_->addTab(BuildCoverPage(), QStringLiteral("专辑封面"));
  pages_->addTab(BuildReplayGainPage(), QStringLiteral("回放增益"));

  const int y = kFrameClientTop + 402;
  // Previous, next, guess and close share one row just below the tab widget, which ends at
  // kFrameClientTop + 394.
  QObject::connect(AddButton(*this, "上一首", {8, y, 70, 28}), &QPushButton::clicked, this, [this] { OnPrevious(); });
  QObject::connect(AddButton(*this, "下一首", {84, y, 70, 28}), &QPushButton::clicked, this, [this] { OnNext(); });
  QObject::connect(AddButton(*this, "从文件名猜测标签...", {250, y, 150, 28}), &QPushButton::clicked, this,
                   [this] { OnGuessFromFileName(); });
  QObject::connect(AddButton(*this, "关闭", {442, y, 70, 28}), &QPushButton::clicked, this, [this] { close(); });

  // The frame is attached last, after every child exists.
  FrameOptions options;
  options.picture = std::move(picture);
  options.fixedSize = true;
  frame_.Attach(*this, std::move(options));
}

FilePropertiesWindow::~FilePropertiesWindow() = default;

QWidget* FilePropertiesWindow::BuildPropertiesPage() {
  auto* page = new QWidget;
  // Box number n is stored at boxes_[n - 1], and Fill and Box rely on that numbering. boxes_.at
  // throws for a number outside the array.
  const auto addBox = [&](QWidget& parent, int number, const char* label, QRect labelBounds, QRect bounds) {
    AddLabel(parent, label, labelBounds);
    auto* box = new QLineEdit(&parent);
    box->setObjectName(QStringLiteral("编辑框%1").arg(number));
    box->setGeometry(bounds);
    boxes_.at(static_cast<std::size_t>(number - 1)) = box;
  };
  // Box 1 holds the file path; only ShowSong writes it after a successful read, and the guess
  // button also writes it.
  addBox(*page, 1, "文件名:", {8, 10, 50, 20}, {60, 8, 428, 22});

  auto* basic = new QGroupBox(QStringLiteral("基本信息："), page);
  basic->setGeometry(4, 36, 240, 232);
  struct Row {
    int number;
    const char* label;
  };
  // The numbers follow the field order in Fill, not the order on screen. For example, the comment
  // box (6) is drawn below the URL box (8).
  const Row basicRows[] = {{2, "标  题:"}, {3, "艺术家:"}, {4, "专  辑:"}, {5, "年代:"},
                           {7, "音轨:"},   {8, "网  址:"}, {6, "备  注:"}, {9, "作曲家:"}};
  // Rows are 26 px apart from y = 22, so the eighth row starts at 204 and ends at 226, inside the
  // group's 232 px height.
  int y = 22;
  for (const Row& row : basicRows) {
    addBox(*basic, row.number, row.label, {8, y + 2, 50, 20}, {60, y, 170, 22});
    y += 26;
  }
  auto* other = new QGroupBox(QStringLiteral("其它信息："), page);
  other->setGeometry(250, 36, 240, 206);
  const Row otherRows[] = {{10, "编  码:"}, {11, "类  型:"}, {12, "版  本:"}, {13, "比特率:"},
                           {14, "声  道:"}, {15, "描  述:"}, {16, "版  权:"}};
  y = 22;
  for (const Row& row : otherRows) {
    addBox(*other, row.number, row.label, {8, y + 2, 50, 20}, {60, y, 170, 22});
    y += 26;
  }
  AddLabel(*page, "<a href=\"#\">歌手详情</a>", {260, 248, 60, 18});
  AddLabel(*page, "<a href=\"#\">专辑详情</a>", {330, 248, 60, 18});

  // The tag options: shown, without behaviour, for tags are only read.
  auto* options = new QGroupBox(QStringLiteral("MP3标签"), page);
  options->setGeometry(4, 272, 486, 84);
  AddCombo(*options, "读取类型优先级:", {"APEv2 > ID3v2 > ID3v1", "ID3v2 > APEv2 > ID3v1", "ID3v1 > ID3v2 > APEv2",
                                         "ID3v1 > APEv2 > ID3v2"},
           {8, 22, 90, 22}, {98, 20, 150, 24});
  AddCombo(*options, "写入类型:", {"ID3v1", "ID3v2", "APEv2", "ID3v1 & ID3v2", "ID3v1 & APEv2", "ID3v2 & APEv2"},
           {256, 22, 60, 22}, {316, 20, 160, 24});
  AddCombo(*options, "ID3v2编码类型:", {"ISO-8859-1"}, {8, 52, 90, 22}, {98, 50, 150, 24});
  auto* padding = new QCheckBox(QStringLiteral("ID3v2写入时使用填充数据"), options);
  padding->setGeometry(256, 52, 200, 22);
  return page;
}

QWidget* FilePropertiesWindow::BuildLyricsPage() {
  auto* page = new QWidget;
  lyricsBox_ = new QPlainTextEdit(page);
  lyricsBox_->setObjectName(QStringLiteral("编辑框17"));
  lyricsBox_->setGeometry(8, 8, 484, 290);
  auto* hint = AddLabel(*page, "友情提示：这里可以修改内容哦~修改了点击保存歌词即可保存到歌词目录。", {8, 304, 484, 20});
  hint->setWordWrap(true);
  QObject::connect(AddButton(*page, "保存歌词", {402, 328, 90, 28}), &QPushButton::clicked, this,
                   [this] { OnSaveLyrics(); });
  return page;
}

QWidget* FilePropertiesWindow::BuildCoverPage() {
  auto* page = new QWidget;
  cover_ = new QLabel(page);
  cover_->setObjectName(QStringLiteral("图片框1"));
  cover_->setGeometry(8, 8, 300, 300);
  cover_->setAlignment(Qt::AlignCenter);
  cover_->setFrameShape(QFrame::StyledPanel);
  AddButton(*page, "浏览...", {320, 8, 90, 28});
  AddButton(*page, "删除", {320, 42, 90, 28});
  AddButton(*page, "保存到文件", {320, 246, 90, 28});
  QObject::connect(AddButton(*page, "重新读取文件", {320, 280, 90, 28}), &QPushButton::clicked, this,
                   [this] { OnReread(); });
  return page;
}

QWidget* FilePropertiesWindow::BuildReplayGainPage() {
  auto* page = new QWidget;
  auto* group = new QGroupBox(QStringLiteral("回放增益："), page);
  group->setGeometry(4, 8, 486, 140);
  const char* labels[kGainValueCount] = {"音轨增益:", "音轨峰值:", "专辑增益:", "专辑峰值:"};
  for (int box = 0; box < kGainValueCount; ++box) {
    const int y = 24 + box * 26;
    AddLabel(*group, labels[box], {8, y + 2, 60, 20});
    auto* edit = new QLineEdit(group);
    // The object name is the label without its final character; for example "音轨增益:" becomes
    // "音轨增益".
    edit->setObjectName(QString::fromUtf8(labels[box]).chopped(1));
    edit->setGeometry(70, y, 170, 22);
    edit->setReadOnly(true);
    gainBoxes_.at(static_cast<std::size_t>(box)) = edit;
  }
  auto* hint = AddLabel(*page, "增益以 -18 LUFS 为参考响度，峰值 1.000000 为满刻度。", {8, 156, 484, 20});
  hint->setWordWrap(true);
  return page;
}

// Each supported kind reads into its own record: WMA into the first, APE into the second, and
// every other kind, including Other, into the third.
TagInfo& FilePropertiesWindow::RecordOf(SongKind kind) {
  switch (kind) {
    case SongKind::Wma: return records_[0];
    case SongKind::Ape: return records_[1];
    default: return records_[2];
  }
}

void FilePropertiesWindow::Fill(const TagInfo& info) {
  // texts[n - 1] feeds box n. The entry at index 0 is never read, because box 1 holds the path, so
  // the loop starts at number 2.
  const std::string* texts[] = {nullptr,        &info.Title,   &info.Artist,  &info.Album,       &info.Year,
                                &info.Comment,  &info.Track,   &info.Url,     &info.Composer,    &info.Encoding,
                                &info.Genre,    &info.Version, &info.BitRate, &info.ChannelMode, &info.Description,
                                &info.Copyright};
  for (int number = 2; number <= kBoxCount - 1; ++number) Box(number).setText(QtText(*texts[number - 1]));
  // An empty artist is shown as kNoArtistText instead of a blank box.
  if (info.Artist.empty()) Box(3).setText(QString::fromUtf8(kNoArtistText));
  lyricsBox_->setPlainText(QtText(info.Lyrics));
  // A missing gain or peak leaves its box empty instead of showing a number.
  const auto showValue = [](QLineEdit* box, const std::optional<double>& value, std::string (*format)(double)) {
    box->setText(value ? QtText(format(*value)) : QString());
  };
  showValue(gainBoxes_[kTrackGain], info.ReplayGain.trackGain, FormatReplayGainDecibels);
  showValue(gainBoxes_[kTrackPeak], info.ReplayGain.trackPeak, FormatReplayGainPeak);
  showValue(gainBoxes_[kAlbumGain], info.ReplayGain.albumGain, FormatReplayGainDecibels);
  showValue(gainBoxes_[kAlbumPeak], info.ReplayGain.albumPeak, FormatReplayGainPeak);
  // The cover leaves 2 px on each side for the label's frame; for the 300×300 label the picture is
  // fitted to 296×296.
  const QSize box = cover_->size() - QSize(4, 4);
  const QImage picture = DecodePictureToFit(
      std::string_view(reinterpret_cast<const char*>(info.Picture.data()), info.Picture.size()), box);
  // A picture that cannot be decoded, or an empty one, clears the pixmap so an earlier cover is
  // not left showing.
  cover_->setPixmap(picture.isNull() ? QPixmap()
                                     : QPixmap::fromImage(picture.scaled(box, Qt::KeepAspectRatio,
                                                                         Qt::SmoothTransformation)));
}

void FilePropertiesWindow::OnOpen() { ShowSong(context_.currentSong()); }

// The shown song again, from its file as it is now, whatever plays meanwhile.
void FilePropertiesWindow::OnReread() { ShowSong(std::optional<PropertiesSong>(song_)); }

void FilePropertiesWindow::ShowSong(std::optional<PropertiesSong> song) {
  song_ = std::move(song);
  // Every field is cleared before any early return, so a song with no file kind or unreadable tags
  // shows blank fields, not those of the song before it.
  for (QLineEdit* box : boxes_) box->clear();
  for (QLineEdit* box : gainBoxes_) box->clear();
  lyricsBox_->clear();
  cover_->setPixmap(QPixmap());
  if (!song_) return;
  // Files of kind Other are never read; their fields stay empty.
  const SongKind kind = SongKindOf(song_->path);
  if (kind == SongKind::Other) return;
  TagInfo& record = RecordOf(kind);
  if (!ReadTagsForFile(song_->path, record)) {
    record.Clear();  // no field of an earlier file stands for this one
    return;
  }
  Box(1).setText(QtText(song_->path));
  Fill(record);
}

// The context's step must run before OnOpen, because OnOpen shows the song the context reports as
// current afterwards. Without a step function it just shows the current song again.
void FilePropertiesWindow::OnPrevious() {
  if (context_.previous) context_.previous();
  OnOpen();
}

void FilePropertiesWindow::OnNext() {
  if (context_.next) context_.next();
  OnOpen();
}

void FilePropertiesWindow::OnSaveLyrics() {
  const QString failed = QStringLiteral("保存失败！");
  // Saving needs a shown song with a file title, because the title names the lyrics file.
  if (!song_ || song_->fileTitle.empty()) {
    context_.notify(failed, QStringLiteral("没有可以保存歌词的歌曲~"), kErrorIcon);
    return;
  }
  // The editor's text is passed as UTF-8 through toStdString.
  if (!SaveFolderLyrics(context_.runDirectory, song_->fileTitle, lyricsBox_->toPlainText().toStdString())) {
    context_.notify(failed, QStringLiteral("歌词保存失败！无法写入歌词文件~"), kErrorIcon);
    return;
  }
  context_.notify(QStringLiteral("保存成功！"),
                  QStringLiteral("恭喜！！歌词保存成功！在lrc歌词目录，播放时将会自动读取~"), kSuccessIcon);
  // The saved callback runs only after a successful write and gets the song whose lyrics were
  // written.
  if (context_.saved) context_.saved(*song_);
}

// Copies the Title held in the third record, the one RecordOf uses for every kind except WMA and
// APE, into box 1.
void FilePropertiesWindow::OnGuessFromFileName() { Box(1).setText(QtText(records_[2].Title)); }

}  // namespace tavio
