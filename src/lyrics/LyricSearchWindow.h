#pragma once
// The lyric search window "Tavio 歌词搜索助手": a list of the matches of
// every lyric source (the lyrics server's, then the open lyrics database's,
// each row naming its source), a preview of the chosen match's lyrics, title
// and artist boxes to search again, and the download button that saves the
// preview as the song's lyrics file. Searching and fetching run on the network service while the
// window shows it is busy (buttons disabled, a turning mark); a new request
// drops the one in flight, and closing the window drops it too.
//
// The window saves for the song it was bound to when it opened or last
// searched, never for whatever plays at the moment of the download.

#include <QByteArray>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/RunDirectory.h"
#include "lyrics/LyricSearch.h"
#include "lyrics/LyricSources.h"
#include "net/NetworkService.h"
#include "ui/dialogs/SkinFrame.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace tavio {

class BusyMark;
class ConfigStore;

// The song whose lyrics the window looks for and saves.
struct LyricSong {
  std::string path;       // the local file
  std::string fileTitle;  // the list's title, which names the lyrics file
  bool searchable = false;  // a file of a kind with tags, which give artist and title
  std::string artist;     // from the tags
  std::string title;
};

struct LyricSearchContext {
  NetworkService& network;
  const ConfigStore& config;
  RunDirectory runDirectory;
  // The local song that plays; nothing while none does (or an online one).
  std::function<std::optional<LyricSong>()> currentSong;
  // Lyrics were saved for song.
  std::function<void(const LyricSong& song)> saved;
  // Shows a message box; iconKind 16 error, 128 success.
  std::function<void(const QString& title, const QString& text, int iconKind)> notify;
};

class LyricSearchWindow : public QWidget {
 public:
  static constexpr int kErrorIcon = 16;
  static constexpr int kSuccessIcon = 128;

  LyricSearchWindow(LyricSearchContext context, QByteArray picture);
  ~LyricSearchWindow() override;

  // Binds the window to the playing song, empties it, and searches for the
  // song when its tags allow (the boxes then show its title and artist).
  void OnOpen();
  void OnSearchClicked();
  void OnMatchDoubleClicked();
  void OnDownloadClicked();

  bool Busy() const { return job_.Running(); }
  const std::optional<LyricSong>& BoundSong() const { return song_; }
  QTreeWidget& ResultList() const { return *results_; }
  QPlainTextEdit& Preview() const { return *preview_; }
  QLineEdit& TitleBox() const { return *titleBox_; }
  QLineEdit& ArtistBox() const { return *artistBox_; }
  QPushButton& SearchButton() const { return *searchButton_; }
  QPushButton& DownloadButton() const { return *downloadButton_; }
  SkinFrame& Frame() { return frame_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Search(const std::string& artist, const std::string& title);
  void ShowMatches(std::vector<LyricMatch> matches);
  void SetBusy(bool busy);

  LyricSearchContext context_;
  SkinFrame frame_;
  QTreeWidget* results_;
  QPlainTextEdit* preview_;
  QLineEdit* titleBox_;
  QLineEdit* artistBox_;
  QPushButton* searchButton_;
  QPushButton* downloadButton_;
  BusyMark* busyMark_;
  std::optional<LyricSong> song_;
  std::vector<LyricMatch> matches_;  // the list's rows in order
  NetworkJob job_;  // last: stopped before the controls its result fills go
};

}  // namespace tavio
