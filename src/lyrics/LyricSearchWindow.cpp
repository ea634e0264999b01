/*
 * Lays out the lyric search window at fixed positions and runs its requests on the network
 * service. A search fills both the list and matches_ in the same order. A double-click fetches the
 * chosen row's lyrics into the preview. Download writes the preview's text to the lyrics file of
 * the song bound in song_. Only one request lives in job_, and assigning a new one drops the
 * previous. Each request starts with SetBusy(true), and its result callback ends with
 * SetBusy(false).
 */
#include "lyrics/LyricSearchWindow.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "lyrics/BusyMark.h"
#include "lyrics/SongLyrics.h"
#include "online/ServiceAddress.h"
#include "ui/QtText.h"
#include "ui/dialogs/DialogPlacement.h"

namespace tavio {
namespace {

QLabel* AddLabel(QWidget& window, const char* text, QRect bounds) {
  auto* label = new QLabel(QString::fromUtf8(text), &window);
  label->setGeometry(bounds);
  return label;
}

std::string Utf8(const QString& text) { return text.toStdString(); }

QString SourceName(LyricSource source) {
  // Any source other than Lrclib is labelled as the lyrics server.
  return source == LyricSource::Lrclib ? QStringLiteral("LRCLIB") : QStringLiteral("歌词服务器");
}

}  // namespace

LyricSearchWindow::LyricSearchWindow(LyricSearchContext context, QByteArray picture)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), context_(std::move(context)) {
  setObjectName(QStringLiteral("LyricSearchWindow"));
  setWindowTitle(QStringLiteral("Tavio 歌词搜索助手"));
  setFixedSize(395, 308);

  results_ = new QTreeWidget(this);
  results_->setObjectName(QStringLiteral("搜索结果"));
  results_->setGeometry(ClientRect(8, 8, 256, 200));
  results_->setRootIsDecorated(false);
  results_->setHeaderLabels(
      {QStringLiteral("歌手名"), QStringLiteral("歌曲"), QStringLiteral("来源"), QStringLiteral("歌词地址")});
  results_->setColumnWidth(0, 80);
  results_->setColumnWidth(1, 100);
  results_->setColumnWidth(2, 60);
  results_->setColumnWidth(3, 150);
  // Double-clicking previews the current item, whose row index selects from matches_.
  QObject::connect(results_, &QTreeWidget::itemDoubleClicked, this, [this] { OnMatchDoubleClicked(); });

  AddLabel(*this, "1、双击选中预览：", ClientRect(272, 8, 112, 16));
  preview_ = new QPlainTextEdit(this);
  preview_->setGeometry(ClientRect(272, 32, 112, 152));
  AddLabel(*this, "2、点击下载：", ClientRect(280, 192, 96, 16));
  AddLabel(*this, "歌 名：", ClientRect(24, 214, 40, 24));
  titleBox_ = new QLineEdit(this);
  titleBox_->setGeometry(ClientRect(80, 216, 128, 20));
  AddLabel(*this, "歌 手：", ClientRect(24, 245, 40, 24));
  artistBox_ = new QLineEdit(this);
  artistBox_->setGeometry(ClientRect(80, 248, 128, 20));
  searchButton_ = new QPushButton(QStringLiteral("搜  索"), this);
  searchButton_->setGeometry(ClientRect(240, 232, 80, 32));
  QObject::connect(searchButton_, &QPushButton::clicked, this, [this] { OnSearchClicked(); });
  downloadButton_ = new QPushButton(QStringLiteral("下 载"), this);
  downloadButton_->setGeometry(ClientRect(328, 232, 56, 32));
  QObject::connect(downloadButton_, &QPushButton::clicked, this, [this] { OnDownloadClicked(); });

  // Over the middle of the result list, which is empty while a search runs.
  busyMark_ = new BusyMark(this);
  // Centred on the 256×200 list at (8, 8): 8 + 128 is the list's middle, and the 32-pixel mark is
  // shifted back by half its width, 16, in each direction.
  busyMark_->setGeometry(ClientRect(8 + 128 - 16, 8 + 100 - 16, 32, 32));

  FrameOptions options;
  options.picture = std::move(picture);
  options.fixedSize = true;
  frame_.Attach(*this, std::move(options));
}

// The result callbacks capture this, so the job is stopped before any member goes.
LyricSearchWindow::~LyricSearchWindow() { job_.Stop(); }

void LyricSearchWindow::closeEvent(QCloseEvent* event) {
  // Closing drops the request in flight without waiting for it.
  job_.Stop();
  // Stopping drops the callback that would have cleared the busy state, so it is cleared here.
  SetBusy(false);
  QWidget::closeEvent(event);
}

void LyricSearchWindow::SetBusy(bool busy) {
  searchButton_->setEnabled(!busy);
  downloadButton_->setEnabled(!busy);
  busyMark_->setVisible(busy);
}

void LyricSearchWindow::OnOpen() {
  // Reopening cancels any leftover request and empties every control and list before binding to
  // the song playing now.
  job_.Stop();
  SetBusy(false);
  song_ = context_.currentSong();
  results_->clear();
  matches_.clear();
  preview_->clear();
  titleBox_->clear();
  artistBox_->clear();
  // Without a playing local song that is searchable and has both tags, the window stays empty and
  // waits for typed names; song_ is still rebound, possibly to nothing.
  if (!song_ || !song_->searchable || song_->artist.empty() || song_->title.empty()) return;
  Search(song_->artist, song_->title);
  titleBox_->setText(QtText(song_->title));
  artistBox_->setText(QtText(song_->artist));
}

void LyricSearchWindow::OnSearchClicked() {
  // Both boxes must hold text.
  if (artistBox_->text().isEmpty() || titleBox_->text().isEmpty()) return;
  // Rebinding here means a download saves for the song playing when this search started, whatever
  // names were typed.
  song_ = context_.currentSong();
  Search(Utf8(artistBox_->text()), Utf8(titleBox_->text()));
}

void LyricSearchWindow::Search(const std::string& artist, const std::string& title) {
  results_->clear();
  matches_.clear();
  SetBusy(true);
  // Settings are read here, on the UI thread; the worker gets plain values.
  const LyricServices services{ServiceAddress(context_.config, OnlineService::LyricsServer),
                               ServiceAddress(context_.config, OnlineService::Lrclib)};
  job_ = context_.network.Start<std::vector<LyricMatch>>(
      "lyric search",
      [services, artist, title](const HttpClient& client) {
        return SearchLyricSources(client, services, artist, title);
      },
      [this](std::vector<LyricMatch> matches) {
        SetBusy(false);
        // results_ and matches_ were cleared when the search started, so the list shows only this
        // search's matches.
        ShowMatches(std::move(matches));
      });
}

void LyricSearchWindow::ShowMatches(std::vector<LyricMatch> matches) {
  matches_ = std::move(matches);
  // One row per match in order, so a row index is also the index into matches_.
  for (const LyricMatch& match : matches_) {
    new QTreeWidgetItem(
        results_, {QtText(match.Artist), QtText(match.Title), SourceName(match.Source), QtText(match.DownloadAddress)});
  }
}

void LyricSearchWindow::OnMatchDoubleClicked() {
  const int row = results_->indexOfTopLevelItem(results_->currentItem());
  if (row < 0 || static_cast<std::size_t>(row) >= matches_.size()) return;  // nothing chosen: nothing to preview
  SetBusy(true);
  job_ = context_.network.Start<std::string>(
      "lyrics preview",
      [match = matches_[static_cast<std::size_t>(row)]](const HttpClient& client) {
        return FetchMatchLyrics(client, match);
      },
      [this](std::string lyrics) {
        SetBusy(false);
        // Empty lyrics, meaning the fetch failed, leave the preview empty, and download then
        // refuses.
        preview_->setPlainText(QtText(lyrics));
      });
}

void LyricSearchWindow::OnDownloadClicked() {
  const QString failed = QStringLiteral("操作失败！");
  // What gets saved is whatever the editable preview holds, including any edits typed into it.
  if (preview_->toPlainText().isEmpty()) {
    context_.notify(failed, QStringLiteral("歌词下载失败！没有预览或选中~"), kErrorIcon);
    return;
  }
  if (!song_ || song_->fileTitle.empty()) {
    context_.notify(failed, QStringLiteral("歌词保存失败！没有可以保存歌词的歌曲~"), kErrorIcon);
    return;
  }
  // The file is named by the song's list title, not by its artist or title tags.
  if (!SaveFolderLyrics(context_.runDirectory, song_->fileTitle, Utf8(preview_->toPlainText()))) {
    context_.notify(failed, QStringLiteral("歌词保存失败！无法写入歌词文件~"), kErrorIcon);
    return;
  }
  // The saved callback receives a copy of the song that was written for.
  const LyricSong saved = *song_;
  context_.notify(QStringLiteral("操作成功！"), QStringLiteral("歌词下载成功！"), kSuccessIcon);
  if (context_.saved) context_.saved(saved);
  // close() goes through closeEvent, which stops any request and clears the busy state.
  close();
}

}  // namespace tavio
