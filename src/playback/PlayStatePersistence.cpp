// Restoring the play state at start-up and saving it on close; all keys live
// in "\Bin\config\config.ini".

#include <algorithm>

#include "base/FileIo.h"
#include "config/ConfigStore.h"
#include "playback/PlayerController.h"
#include "playlist/PlaylistStore.h"
#include "ui/PlaylistView.h"

namespace tavio {
namespace {

// Both lists are loaded at start-up, but only the local one is written back on close.
constexpr std::string_view kLocalPlaylistFile = "\\Bin\\config\\My Music.data";
constexpr std::string_view kOnlinePlaylistFile = "\\Bin\\config\\Music.data";

}  // namespace

void PlayerController::SeedMissingConfig() {
  // Seeds only a config.ini that does not exist; an existing file with missing keys is left as it
  // is.
  if (std::filesystem::exists(runDirectory_.Resolve(kConfigIni))) return;
  config_.WriteSetting(kConfigIni, "全局配置", "音量", "100");
  config_.WriteSetting(kConfigIni, "全局配置", "全局背景", "Bin\\Res\\skin.png");
}

void PlayerController::RestorePlayState() {
  // Seeding first gives a first run a stored volume of 100 and a background to read below.
  SeedMissingConfig();
  LoadPlaylist(runDirectory_.Resolve(kLocalPlaylistFile).string(), *controls_.localList);
  LoadPlaylist(runDirectory_.Resolve(kOnlinePlaylistFile).string(), *controls_.onlineList);

  const std::string background = config_.ReadSetting(kConfigIni, "全局配置", "全局背景");
  // An empty background setting or a file that cannot be read both pass an empty picture on to
  // ApplyBackground.
  const std::string picture =
      background.empty() ? std::string() : ReadWholeFile(runDirectory_.Resolve(background)).value_or(std::string());
  shell_.ApplyBackground(picture, config_.ReadSetting(kConfigIni, "全局配置", "全局颜色"));

  // A stored volume outside 0..100 is pulled in: 150 becomes 100, -5 becomes 0.
  volume_ = std::clamp(config_.ReadIntSetting(kConfigIni, "全局配置", "音量"), 0, 100);
  const int page = config_.ReadIntSetting(kConfigIni, "全局配置", "列表界面");
  currentIndex_ = config_.ReadIntSetting(kConfigIni, "全局配置", "列表选中ID");
  shell_.ShowPage(page);
  playMode_ = config_.ReadIntSetting(kConfigIni, "全局配置", "PlayMode");

  // The stored index always names a row of the local list, whichever list played last; if no
  // stream opens, the play action below does nothing, and the position call then fails on handle
  // 0.
  currentStream_ = engine_.CreateStream(controls_.localList->CellText("path", currentIndex_));
  playingVariant_ = PlaylistVariant::Local;
  const bool noAutoplay = config_.ReadBoolSetting(kConfigIni, "核心配置", "启动播放器时禁止自动播放");
  ApplyPlayAction(PlaylistVariant::Local, noAutoplay ? PlayAction::Pause : PlayAction::Play);
  // Positions are byte counts of the decoded stream: an hour of CD audio is past 2^31.
  engine_.SetPosition(currentStream_, config_.ReadInt64Setting(kConfigIni, "全局配置", "播放位置"));
}

void PlayerController::SavePlayState() {
  SeedMissingConfig();
  config_.WriteIntSetting(kConfigIni, "全局配置", "列表选中ID", currentIndex_);
  config_.WriteIntSetting(kConfigIni, "全局配置", "列表界面", shell_.CurrentPage());
  const bool keepPosition = config_.ReadBoolSetting(kConfigIni, "核心配置", "续上一次的播放进度");
  // Without the resume setting the position is stored as 0, so the next start plays from the
  // beginning.
  config_.WriteIntSetting(kConfigIni, "全局配置", "播放位置", keepPosition ? engine_.GetPosition(currentStream_) : 0);
  config_.WriteIntSetting(kConfigIni, "全局配置", "PlayMode", playMode_);
  SavePlaylist(*controls_.localList, runDirectory_.Resolve(kLocalPlaylistFile).string());
}

}  // namespace tavio
