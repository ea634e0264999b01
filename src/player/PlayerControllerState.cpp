// Restoring the play state at start-up and saving it on close; all keys live
// in "\Bin\config\config.ini".

#include <algorithm>
#include <vector>

#include "base/FileIo.h"
#include "config/ConfigStore.h"
#include "config/DefaultSettings.h"
#include "player/PlayerController.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistStore.h"
#include "playlist/PlaylistView.h"

namespace tavio {
namespace {

// What a missing config.ini gets before the play state is read or written.
constexpr ConfigStore::Setting kMissingConfigSeed[] = {
    {"全局配置", "音量", "100"},
    {"全局配置", "全局背景", kDefaultBackgroundPicture},
};

bool ConfigMissing(const RunDirectory& runDirectory) {
  return !std::filesystem::exists(runDirectory.Resolve(kConfigIni));
}

}  // namespace

void PlayerController::RestorePlayState() {
  if (ConfigMissing(runDirectory_)) config_.WriteSettings(kConfigIni, kMissingConfigSeed);
  LoadPlaylist(runDirectory_.Resolve(kLocalPlaylistFile).string(), *controls_.localList);
  LoadPlaylist(runDirectory_.Resolve(kOnlinePlaylistFile).string(), *controls_.onlineList);

  const std::string background = config_.ReadSetting(kConfigIni, "全局配置", "全局背景");
  const std::string picture =
      background.empty() ? std::string() : ReadWholeFile(runDirectory_.Resolve(background)).value_or(std::string());
  shell_.ApplyBackground(picture, config_.ReadSetting(kConfigIni, "全局配置", "全局颜色"));

  volume_ = std::clamp(config_.ReadIntSetting(kConfigIni, "全局配置", "音量"), 0, 100);
  const int page = config_.ReadIntSetting(kConfigIni, "全局配置", "列表界面");
  const int index = config_.ReadIntSetting(kConfigIni, "全局配置", "列表选中ID");
  shell_.ShowPage(page);
  playMode_ = config_.ReadIntSetting(kConfigIni, "全局配置", "PlayMode");

  // Positions are byte counts of the decoded stream: an hour of CD audio is past 2^31.
  const std::int64_t position = config_.ReadInt64Setting(kConfigIni, "全局配置", "播放位置");
  OpenEntry(
      PlaylistVariant::Local, index, controls_.localList->CellText("path", index),
      [this, position] {
        const bool noAutoplay = config_.ReadBoolSetting(kConfigIni, "核心配置", "启动播放器时禁止自动播放");
        ApplyPlayAction(PlaylistVariant::Local, noAutoplay ? PlayAction::Pause : PlayAction::Play);
        engine_.SetPosition(currentStream_, position);
        positionToRestore_.reset();
      },
      FileOpening::kOnWorker);
  // Closing before the song has landed keeps the place it was restored to.
  if (Opening()) positionToRestore_ = position;
}

// One write for config.ini, so a crash cannot pair one song's index with
// another's position.
void PlayerController::SavePlayState() {
  const bool keepPosition = config_.ReadBoolSetting(kConfigIni, "核心配置", "续上一次的播放进度");
  const std::string index = std::to_string(currentIndex_);
  const std::string page = std::to_string(shell_.CurrentPage());
  // A song still opening has no position yet: the one it was restored to stands.
  const std::int64_t played =
      positionToRestore_ ? *positionToRestore_ : std::max<std::int64_t>(0, engine_.GetPosition(currentStream_));
  const std::string position = std::to_string(keepPosition ? played : 0);
  const std::string mode = std::to_string(playMode_);
  std::vector<ConfigStore::Setting> settings;
  if (ConfigMissing(runDirectory_)) settings.assign(std::begin(kMissingConfigSeed), std::end(kMissingConfigSeed));
  settings.insert(settings.end(), {{"全局配置", "列表选中ID", index},
                                   {"全局配置", "列表界面", page},
                                   {"全局配置", "播放位置", position},
                                   {"全局配置", "PlayMode", mode}});
  config_.WriteSettings(kConfigIni, settings);
  SavePlaylist(*controls_.localList, runDirectory_.Resolve(kLocalPlaylistFile).string());
}

}  // namespace tavio
