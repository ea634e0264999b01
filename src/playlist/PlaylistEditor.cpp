#include "playlist/PlaylistEditor.h"

#include <algorithm>
#include <filesystem>

#include "base/FileIo.h"
#include "base/SafeFileName.h"
#include "config/ConfigStore.h"
#include "config/DefaultSettings.h"
#include "playback/DurationText.h"
#include "playlist/DroppedFileKind.h"
#include "playlist/EntryNames.h"
#include "playlist/FileChoosers.h"
#include "playlist/FileManager.h"
#include "playlist/OnlineDurations.h"
#include "playlist/PlaylistBoxes.h"
#include "playlist/PlaylistPlayback.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistStore.h"
#include "playlist/Playlist.h"
#include "ui/LayeredHost.h"
#include "ui/QtText.h"
#include "ui/TitleLine.h"
#include "ui/dialogs/PopupMenu.h"

namespace tavio {
namespace {

namespace fs = std::filesystem;

constexpr int kAskWarningOkCancel = 49;

// A question's answer applies to the row it was asked about: what the row
// held is taken before asking, and nothing happens when the row no longer
// holds it afterwards (hand-overs and the list's own worker may change the
// list while the question is open).
bool StillHolds(const Playlist& list, int row, const std::string& path) {
  return list.Contains(row) && list.At(row).path == path;
}
constexpr int kAskErrorOkCancel = 17;
constexpr int kAskQuestionOkCancel = 33;
// A dropped background larger than this is refused rather than read into memory.
constexpr std::size_t kMaxPictureBytes = std::size_t{64} << 20;

// The name a dropped lyric file gets in "Lrc": its own, made one safe file
// name like a title, so "..\\..\\Music\\a.lrc" cannot climb out of the folder.
std::string DroppedLyricsName(std::string_view path) {
  return SafeFileNameStem(TitleFromPath(path)) + "." + std::string(ExtensionOf(FileNamePart(path)));
}

}  // namespace

DesktopActions SystemDesktopActions() {
  return {ShowInFileManager, [] { return ListRemovableDrives(); }};
}

PlaylistEditor::PlaylistEditor(PlaylistWidgets widgets, PlaybackEngine& engine, ConfigStore& config,
                               PlaylistPlayback& playback, PlaylistBoxes& boxes, DesktopActions desktop)
    : widgets_(widgets),
      engine_(engine),
      config_(config),
      playback_(playback),
      boxes_(boxes),
      desktop_(std::move(desktop)),
      scanner_(engine,
               [this](std::vector<PlaylistEntry> rows, bool finished) { AppendFileRows(std::move(rows), finished); }),
      driveProbe_(desktop_.listRemovableDrives, [this](std::vector<RemovableDrive> drives) {
        drives_ = std::move(drives);
        ShowSendItem();
      }) {}

Playlist& PlaylistEditor::List(PlaylistVariant variant) const {
  return variant == PlaylistVariant::Local ? *widgets_.local : *widgets_.online;
}
void PlaylistEditor::ChooseAndAddFiles() {
  AddFiles(ChooseFiles(widgets_.window, QStringLiteral("添加歌曲(可多选)"), OpenFileFilter()));
}

void PlaylistEditor::AddFiles(std::vector<std::string> paths, FilesAdded added) {
  if (paths.empty()) return;
  std::erase_if(paths, [this](const std::string& path) { return !Holdable(path); });
  ReportRefusedPaths();
  ++fileListsBeingAdded_;
  scanner_.EnqueueFiles(std::move(paths), [this, added = std::move(added)](int rows) {
    --fileListsBeingAdded_;
    if (added) added(widgets_.local->Count() - rows + 1);
  });
}

void PlaylistEditor::CancelScans() {
  scanner_.Cancel();
  fileListsBeingAdded_ = 0;  // their rows will not come
}

bool PlaylistEditor::Holdable(const std::string& path) {
  if (PlaylistCanHoldPath(path)) return true;
  refusedPaths_.push_back(path);
  return false;
}

// One notice for every path left out since the last one, naming the first few.
void PlaylistEditor::ReportRefusedPaths() {
  if (refusedPaths_.empty()) return;
  constexpr std::size_t kNamesShown = 3;
  QString names;
  for (std::size_t i = 0; i < std::min(refusedPaths_.size(), kNamesShown); ++i) {
    names += QStringLiteral("\r\n") + QtText(FileNamePart(refusedPaths_[i]));
  }
  if (refusedPaths_.size() > kNamesShown) names += QStringLiteral("\r\n等 %1 个文件").arg(refusedPaths_.size());
  refusedPaths_.clear();
  boxes_.Notify(QStringLiteral("加入失败！"), QStringLiteral("路径含有播放列表无法保存的字符，未加入：") + names,
                PlaylistBoxes::kErrorIcon);
}

void PlaylistEditor::AddFolder() {
  const std::string folder = ChooseFolder(widgets_.window, QStringLiteral("选择歌曲文件夹..."));
  if (!folder.empty()) ScanFolder(folder);
}

void PlaylistEditor::ScanFolder(const std::string& folder) {
  if (!showingScanProgress_) {
    showingScanProgress_ = true;
    scannedRows_ = 0;
  }
  scanner_.Enqueue(folder);
  ShowScanProgress(false);
}

void PlaylistEditor::AppendFileRows(std::vector<PlaylistEntry> rows, bool finished) {
  for (PlaylistEntry& row : rows) {
    if (!Holdable(row.path)) continue;
    widgets_.local->Append(std::move(row));
    ++scannedRows_;
  }
  if (showingScanProgress_) ShowScanProgress(finished);
  if (finished) {
    showingScanProgress_ = false;
    ReportRefusedPaths();
  }
}

// The title line gives back its own text when the scan ends, the title of a
// song that started meanwhile included.
void PlaylistEditor::ShowScanProgress(bool finished) {
  TitleLine* title = widgets_.title;
  if (!title) return;
  if (finished) {
    title->EndPassingText();
    return;
  }
  title->ShowPassingText(QStringLiteral("正在添加目录：已添加 %1 首").arg(scannedRows_));
}

bool PlaylistEditor::CopyIntoRunDirectory(const std::string& from, std::string_view storedTarget) {
  const fs::path target = config_.runDirectory().Resolve(storedTarget);
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  return CopyFileAtomically(from, target);
}

void PlaylistEditor::UseDroppedPicture(const std::string& path) {
  const std::optional<std::string> bytes = ReadWholeFile(path, kMaxPictureBytes);
  if (!bytes || !CopyIntoRunDirectory(path, kDefaultBackgroundPicture)) {
    boxes_.Notify(QStringLiteral("设置失败！"), QStringLiteral("无法使用这张图片作为背景！"),
                  PlaylistBoxes::kErrorIcon);
    return;
  }
  config_.WriteSetting(kConfigIni, "全局配置", "全局颜色", "");
  config_.WriteSetting(kConfigIni, "全局配置", "全局背景", kDefaultBackgroundPicture);
  if (widgets_.host) widgets_.host->SetBackground(QByteArray::fromStdString(*bytes), 0, false);
  boxes_.Notify(QStringLiteral("设置成功！"), QStringLiteral("成功更换背景！"));
}

void PlaylistEditor::HandleDroppedFile(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return;  // a folder, whatever its name
  switch (ClassifyDroppedFile(path)) {
    case DroppedFileKind::Lyrics:
      droppedLyrics_.push_back(path);
      if (!lyricsCopy_.Busy()) CopyNextDroppedLyrics();
      break;
    case DroppedFileKind::Picture:
      UseDroppedPicture(path);
      break;
    case DroppedFileKind::Audio:
      // A path the list cannot hold gets its refusal only.
      if (!Holdable(path)) {
        ReportRefusedPaths();
        break;
      }
      AddFiles({path});
      boxes_.Notify(QStringLiteral("添加成功！"), QStringLiteral("成功添加到播放列表！"));
      break;
    case DroppedFileKind::Other:
      break;
  }
}

// Dropped lyric files are copied one after another on a worker: the file
// may sit on a slow disk. Each copy reports how it went once it is done.
void PlaylistEditor::CopyNextDroppedLyrics() {
  if (droppedLyrics_.empty()) return;
  const std::string path = std::move(droppedLyrics_.front());
  droppedLyrics_.pop_front();
  const fs::path target = config_.runDirectory().Resolve("\\Lrc\\" + DroppedLyricsName(path));
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  lyricsCopy_.Start(path, target, [this](bool copied) {
    CopyNextDroppedLyrics();
    if (copied) {
      boxes_.Notify(QStringLiteral("加入成功！"), QStringLiteral("成功加入歌词文件！"));
    } else {
      boxes_.Notify(QStringLiteral("加入失败！"), QStringLiteral("无法复制歌词文件！"), PlaylistBoxes::kErrorIcon);
    }
  });
}

void PlaylistEditor::AddAddress(const std::string& addresses, const std::string& /*name*/) {
  const std::vector<std::string> list = SplitPathList(addresses);
  if (!addresses.empty()) {
    if (widgets_.title) widgets_.title->ShowTitle(QtText(addresses));
    AppendAddresses(list);
  }
  // "a;b" is two addresses, never one stream called "a;b": the first one plays.
  const auto first = std::find_if(list.begin(), list.end(), [](const std::string& item) { return !item.empty(); });
  playback_.PlayAddress(first == list.end() ? std::string() : *first);
}

void PlaylistEditor::AppendAddresses(const std::vector<std::string>& addresses) {
  if (addresses.empty()) return;
  std::vector<std::string> added;
  for (const std::string& address : addresses) {
    if (!Holdable(address)) continue;
    widgets_.online->Append({TitleFromPath(address), std::string(kUnknownDuration), address});
    added.push_back(address);
  }
  if (measureAddresses_) measureAddresses_(std::move(added));
  SaveOnlineList();
  ReportRefusedPaths();
}

// The online list has no other save: every change to it is written at once.
void PlaylistEditor::SaveOnlineList() {
  SavePlaylist(*widgets_.online, config_.runDirectory().Resolve(kOnlinePlaylistFile).string());
}

void PlaylistEditor::RemoveEntry() {
  Playlist& list = *widgets_.local;
  const int row = list.SelectedRow();
  if (row == 0) return;
  if (list.PlayingRow() == row) playback_.StopAndFree(PlaylistVariant::Local);
  list.Remove(row);
}

void PlaylistEditor::DeleteEntryFile(PlaylistVariant variant) {
  Playlist& list = List(variant);
  const int row = list.SelectedRow();
  if (!list.Contains(row)) return;
  const std::string path = list.At(row).path;
  if (boxes_.Ask(QStringLiteral("删除文件"), QStringLiteral("删除不可恢复！是否继续？"), kAskWarningOkCancel) != 1 ||
      !StillHolds(list, row, path)) {
    return;
  }
  if (list.PlayingRow() == row) playback_.StopAndFree(variant);
  list.Remove(row);
  if (variant == PlaylistVariant::Online) SaveOnlineList();
  // Online entries are addresses that may come from web pages: they never name a
  // file to delete. Local entries delete only an absolute path to a file (or a
  // link, which is removed itself), never a folder.
  if (variant != PlaylistVariant::Local) return;
  const fs::path file(path);
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(file, ec);
  if (file.is_absolute() && (fs::is_regular_file(status) || fs::is_symlink(status))) fs::remove(file, ec);
}

void PlaylistEditor::ClearPlaylist(PlaylistVariant variant) {
  if (boxes_.Ask(QStringLiteral("清空列表"), QStringLiteral("是否确定清空列表"), kAskWarningOkCancel) != 1) return;
  List(variant).Clear();
  if (variant == PlaylistVariant::Online) SaveOnlineList();
}

void PlaylistEditor::OpenFileLocation() {
  Playlist& list = *widgets_.local;
  const int row = list.SelectedRow();
  if (!list.Contains(row)) return;
  const std::string path = list.At(row).path;
  std::error_code ec;
  if (!path.empty() && fs::exists(path, ec)) {
    desktop_.showInFileManager(path);
    return;
  }
  if (boxes_.Ask(QStringLiteral("错误—找不到指定的文件"),
                 QStringLiteral("文件不存在或者已被删除\r\n是否从列表中清除？"), kAskErrorOkCancel) == 1 &&
      StillHolds(list, row, path)) {
    list.Remove(row);
  }
}

// The menu shows the drives last found at once and again when the fresh
// listing arrives, a moment later, from the worker.
std::optional<RemovableDrive> PlaylistEditor::DetectRemovableDrive(PopupMenu& localMenu) {
  sendMenu_ = &localMenu;
  ShowSendItem();
  driveProbe_.Refresh();
  if (drives_.empty()) return std::nullopt;
  return drives_.front();
}

void PlaylistEditor::ShowSendItem() {
  if (!sendMenu_) return;
  if (drives_.empty()) {
    sendMenu_->SetItemText(kSendMenuItem, QStringLiteral("未检测到移动设备"));
    sendMenu_->SetItemDisabled(kSendMenuItem, true);
    return;
  }
  sendMenu_->SetItemText(kSendMenuItem, QStringLiteral("发送到可移动磁盘") + QtText(drives_.front().name));
  sendMenu_->SetItemDisabled(kSendMenuItem, false);
}

void PlaylistEditor::SendToRemovableDrive() {
  Playlist& list = *widgets_.local;
  const int row = list.SelectedRow();
  if (row == 0) return;
  const fs::path file(list.At(row).path);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return;
  if (drives_.empty()) return;
  const fs::path target = fs::path(drives_.front().rootPath) / file.filename();
  if (copy_.Busy()) {
    boxes_.Notify(QStringLiteral("请稍候"), QStringLiteral("上一个文件仍在发送中！"), PlaylistBoxes::kErrorIcon);
    return;
  }
  if (fs::exists(target, ec) &&
      (boxes_.Ask(QStringLiteral("发送到可移动磁盘"), QStringLiteral("目标位置已有同名文件，是否替换？"),
                  kAskQuestionOkCancel) != 1 ||
       !StillHolds(list, row, file.string()) || copy_.Busy())) {
    return;
  }
  copy_.Start(file, target, [this](bool copied) {
    if (copied) {
      boxes_.Notify(QStringLiteral("发送成功！"), QStringLiteral("成功发送到可移动磁盘！"));
    } else {
      boxes_.Notify(QStringLiteral("发送失败！"), QStringLiteral("无法复制到可移动磁盘！"), PlaylistBoxes::kErrorIcon);
    }
  });
}

}  // namespace tavio
