#pragma once
// The file properties window "文件属性": every field the tag readers give for
// the song that plays, on four pages ("属性", "歌词", "专辑封面", "回放增益"), with
// "上一首"/"下一首" to step the player and show the new song, "保存歌词" to
// save the lyrics box as the shown song's lyrics file, and
// "从文件名猜测标签..." which puts the last MP3 title read into the path
// box. Tags are only read; the tag-writing controls are shown without
// behaviour.
//
// The window keeps one record per kind of file (WMA, APE, MP3) for the run;
// a file that cannot be read clears its kind's record, so no field of an
// earlier file is shown for it.

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "base/RunDirectory.h"
#include "tags/TagFacade.h"
#include "ui/dialogs/SkinFrame.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace tavio {

// The local song the window shows.
struct PropertiesSong {
  std::string path;
  std::string fileTitle;  // the list's title, which names the lyrics file
};

struct FilePropertiesContext {
  RunDirectory runDirectory;
  // The local song that plays; nothing while none does (or an online one).
  std::function<std::optional<PropertiesSong>()> currentSong;
  std::function<void()> previous;  // the player's previous and next song
  std::function<void()> next;
  std::function<void(const PropertiesSong& song)> saved;  // lyrics were saved for song
  // Shows a message box; iconKind 16 error, 128 success.
  std::function<void(const QString& title, const QString& text, int iconKind)> notify;
};

class FilePropertiesWindow : public QWidget {
 public:
  static constexpr int kErrorIcon = 16;
  static constexpr int kSuccessIcon = 128;
  static constexpr int kBoxCount = 17;

  FilePropertiesWindow(FilePropertiesContext context, QByteArray picture);
  ~FilePropertiesWindow() override;

  // Shows the song that plays.
  void OnOpen();
  void OnPrevious();
  void OnNext();
  void OnSaveLyrics();
  void OnGuessFromFileName();
  void OnReread();  // "重新读取文件"

  // "编辑框1" … "编辑框16" are line boxes; "编辑框17" is the lyrics box.
  QLineEdit& Box(int number) const { return *boxes_.at(static_cast<std::size_t>(number - 1)); }
  QPlainTextEdit& LyricsBox() const { return *lyricsBox_; }
  // The ReplayGain values: track gain, track peak, album gain, album peak;
  // empty when the tags hold none.
  enum GainValue { kTrackGain, kTrackPeak, kAlbumGain, kAlbumPeak, kGainValueCount };
  QLineEdit& GainBox(GainValue value) const { return *gainBoxes_.at(value); }
  QLabel& Cover() const { return *cover_; }
  QTabWidget& Pages() const { return *pages_; }
  const std::optional<PropertiesSong>& ShownSong() const { return song_; }
  SkinFrame& Frame() { return frame_; }

 private:
  QWidget* BuildPropertiesPage();
  QWidget* BuildLyricsPage();
  QWidget* BuildCoverPage();
  QWidget* BuildReplayGainPage();
  void ShowSong(std::optional<PropertiesSong> song);
  void Fill(const TagInfo& info);
  TagInfo& RecordOf(SongKind kind);

  FilePropertiesContext context_;
  SkinFrame frame_;
  QTabWidget* pages_;
  std::array<QLineEdit*, kBoxCount - 1> boxes_{};
  QPlainTextEdit* lyricsBox_ = nullptr;
  std::array<QLineEdit*, kGainValueCount> gainBoxes_{};
  QLabel* cover_ = nullptr;
  std::optional<PropertiesSong> song_;
  std::array<TagInfo, 3> records_;  // WMA, APE, MP3
};

}  // namespace tavio
