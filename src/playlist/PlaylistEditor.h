#pragma once
// The commands that change the two playlists: adding chosen files, whole
// folders, dropped files and typed stream addresses; removing an entry,
// deleting its file, clearing a list; showing the selected file in the file
// manager and sending it to a removable disk. Menu commands act on the
// list's selected row.

#include <QPointer>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "playlist/BackgroundCopy.h"
#include "playlist/FolderScanner.h"
#include "playlist/PlaylistVariant.h"
#include "playlist/RemovableDriveProbe.h"
#include "playlist/RemovableDrives.h"

class QWidget;

namespace tavio {

class ConfigStore;
class LayeredHost;
class PlaybackEngine;
class PlaylistBoxes;
class PlaylistPlayback;
class Playlist;
class PopupMenu;
class TitleLine;

// The main window's parts the commands touch; not owned, and all outlive the editor.
struct PlaylistWidgets {
  QWidget* window = nullptr;    // owner of the choosers
  LayeredHost* host = nullptr;  // takes a dropped picture as background
  Playlist* local = nullptr;
  Playlist* online = nullptr;
  TitleLine* title = nullptr;  // shows a typed address and the progress of a folder scan
};

// What the commands ask of the desktop; replaceable in tests.
struct DesktopActions {
  std::function<void(const std::string& file)> showInFileManager;
  std::function<std::vector<RemovableDrive>()> listRemovableDrives;
};
DesktopActions SystemDesktopActions();

class PlaylistEditor {
 public:
  // The local menu's item that sends the selection to a removable disk.
  static constexpr int kSendMenuItem = 10;

  PlaylistEditor(PlaylistWidgets widgets, PlaybackEngine& engine, ConfigStore& config, PlaylistPlayback& playback,
                 PlaylistBoxes& boxes, DesktopActions desktop = SystemDesktopActions());

  // "添加歌曲": the file chooser, then AddFiles.
  void ChooseAndAddFiles();
  // Called with the row of the first file added (the row after the list's
  // end when none was).
  using FilesAdded = std::function<void(int firstRow)>;
  // Appends a row per file to the local list, in order, then repaints it.
  // The files are probed on the folder scan's worker, after any folder
  // already being read, so their rows appear as it answers; added runs on the
  // UI thread once they are all in. Paths the playlist cannot hold are
  // refused at once, with a notice.
  void AddFiles(std::vector<std::string> paths, FilesAdded added = {});
  // "添加目录": the folder chooser, then ScanFolder.
  void AddFolder();
  // Appends the folder's songs to the local list from a worker thread (see
  // FolderScanner); a folder asked for while a scan runs is scanned after it.
  void ScanFolder(const std::string& folder);
  // True while folders or added files are being read.
  bool Scanning() const { return scanner_.Busy(); }
  // True while files given to AddFiles are being read: their rows are still to come.
  bool AddingFiles() const { return fileListsBeingAdded_ > 0; }
  // Stops scans in progress; the main window calls it when it closes.
  void CancelScans();

  // One file dropped on the main window: a lyric file, a picture or an audio file.
  void HandleDroppedFile(const std::string& path);

  // The address window's add button: every address of the ";"-separated text
  // goes to the online list, which is saved; then the first one plays (an
  // empty text only stops the song).
  void AddAddress(const std::string& addresses, const std::string& name);
  // Appends addresses to the online list and saves it, without playing. Their
  // rows show "00:00" until the measure set below has found their times.
  void AppendAddresses(const std::vector<std::string>& addresses);
  // What measures the play times of appended addresses (off the UI thread).
  void SetAddressDurationMeasure(std::function<void(std::vector<std::string> addresses)> measure) {
    measureAddresses_ = std::move(measure);
  }

  void RemoveEntry();
  void DeleteEntryFile(PlaylistVariant variant);
  void ClearPlaylist(PlaylistVariant variant);
  void OpenFileLocation();
  // Sets the local menu's send item for the first removable drive last
  // found, or disables it, and has the drives listed again on a worker; the
  // item follows when that answer arrives. Returns the drive shown, if any.
  std::optional<RemovableDrive> DetectRemovableDrive(PopupMenu& localMenu);
  // Copies the selected file to the first removable drive found on a worker thread,
  // asking before it replaces a file there; a notice tells how it went.
  void SendToRemovableDrive();
  bool Sending() const { return copy_.Busy(); }
  // True while a dropped lyric file is being copied into "Lrc".
  bool CopyingLyrics() const { return lyricsCopy_.Busy(); }
  bool ListingDrives() const { return driveProbe_.Busy(); }

 private:
  Playlist& List(PlaylistVariant variant) const;
  void AppendFileRows(std::vector<PlaylistEntry> rows, bool finished);
  void ShowScanProgress(bool finished);
  bool CopyIntoRunDirectory(const std::string& from, std::string_view storedTarget);
  void UseDroppedPicture(const std::string& path);
  void CopyNextDroppedLyrics();
  // False for a path the playlist file cannot hold; it is kept for the next report.
  bool Holdable(const std::string& path);
  void ReportRefusedPaths();
  void SaveOnlineList();
  void ShowSendItem();

  PlaylistWidgets widgets_;
  int fileListsBeingAdded_ = 0;  // AddFiles calls whose rows have not all come
  PlaybackEngine& engine_;
  std::function<void(std::vector<std::string>)> measureAddresses_;
  ConfigStore& config_;
  PlaylistPlayback& playback_;
  PlaylistBoxes& boxes_;
  DesktopActions desktop_;

  std::vector<std::string> refusedPaths_;  // left out of the lists since the last notice
  bool showingScanProgress_ = false;  // a folder is being read: the title label counts its rows
  int scannedRows_ = 0;
  std::vector<RemovableDrive> drives_;  // as last listed
  PopupMenu* sendMenu_ = nullptr;       // the menu whose send item shows them; outlives the editor
  std::deque<std::string> droppedLyrics_;  // waiting for lyricsCopy_
  // Last: their workers are joined before the rest goes away.
  BackgroundCopy copy_;
  BackgroundCopy lyricsCopy_;
  FolderScanner scanner_;
  RemovableDriveProbe driveProbe_;
};

}  // namespace tavio
