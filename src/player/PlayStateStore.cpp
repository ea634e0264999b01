/*
 * Restores and saves the play state between runs. Restore seeds a missing config.ini, loads both
 * playlists and the background, and applies volume, page and play mode before resuming the stored
 * row at its stored byte position. Save gathers the row, page, position and mode into a single
 * settings write, then writes the local playlist file.
 */
#include "player/PlayStateStore.h"

#include <vector>

#include "base/FileIo.h"
#include "config/ConfigStore.h"
#include "config/DefaultSettings.h"
#include "player/PlaybackSession.h"
#include "player/PlayerShell.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistStore.h"

namespace tavio {
namespace {

// What a missing config.ini gets before the play state is read or written.
constexpr ConfigStore::Setting kMissingConfigSeed[] = {
    {"全局配置", "音量", "100"},
    {"全局配置", "全局背景", kDefaultBackgroundPicture},
};

// This is checked in both Restore and Save, so a config.ini deleted while the player runs is
// seeded again.
bool ConfigMissing(const RunDirectory& runDirectory) {
  return !std::filesystem::exists(runDirectory.Resolve(kConfigIni));
}

}  // namespace

PlayStateStore::PlayStateStore(ConfigStore& config, RunDirectory runDirectory, PlaybackSession& session,
                               Playlist& local, Playlist& online, PlayerShell& shell)
    : config_(config),
      runDirectory_(std::move(runDirectory)),
      session_(session),
      local_(local),
      online_(online),
      shell_(shell) {}

void PlayStateStore::Restore() {
  // The seed is written before any read, so a first run reads a volume of 100 and the default
  // background.
  if (ConfigMissing(runDirectory_)) config_.WriteSettings(kConfigIni, kMissingConfigSeed);
  LoadPlaylist(runDirectory_.Resolve(kLocalPlaylistFile).string(), local_);
  LoadPlaylist(runDirectory_.Resolve(kOnlinePlaylistFile).string(), online_);

  const std::string background = config_.ReadSetting(kConfigIni, "全局配置", "全局背景");
  const std::string picture =
      background.empty() ? std::string() : ReadWholeFile(runDirectory_.Resolve(background)).value_or(std::string());
  shell_.ApplyBackground(picture, config_.ReadSetting(kConfigIni, "全局配置", "全局颜色"));

  session_.SetVolume(config_.ReadIntSetting(kConfigIni, "全局配置", "音量"));
  shell_.ShowPage(config_.ReadIntSetting(kConfigIni, "全局配置", "列表界面"));
  session_.SetPlayMode(config_.ReadIntSetting(kConfigIni, "全局配置", "PlayMode"));

  // Positions are byte counts of the decoded stream: an hour of CD audio is past 2^31.
  const std::int64_t position = config_.ReadInt64Setting(kConfigIni, "全局配置", "播放位置");
  const bool noAutoplay = config_.ReadBoolSetting(kConfigIni, "核心配置", "启动播放器时禁止自动播放");
  // Resume comes after volume and play mode are set, with the stored row, the 64-bit position and
  // whether autoplay is forbidden.
  session_.Resume(config_.ReadIntSetting(kConfigIni, "全局配置", "列表选中ID"), position, noAutoplay);
}

// One write for config.ini, so a crash cannot pair one song's row with
// another's position.
void PlayStateStore::Save() {
  // With this setting off, the position is stored as 0, so the next run starts the song from its
  // beginning.
  const bool keepPosition = config_.ReadBoolSetting(kConfigIni, "核心配置", "续上一次的播放进度");
  const std::string row = std::to_string(local_.PlayingRow());
  const std::string page = std::to_string(shell_.CurrentPage());
  const std::string position = std::to_string(keepPosition ? session_.PlayedBytes() : 0);
  const std::string mode = std::to_string(session_.PlayMode());
  std::vector<ConfigStore::Setting> settings;
  // When config.ini is missing, the seed goes into the same write as the play state.
  if (ConfigMissing(runDirectory_)) settings.assign(std::begin(kMissingConfigSeed), std::end(kMissingConfigSeed));
  settings.insert(settings.end(), {{"全局配置", "列表选中ID", row},
                                   {"全局配置", "列表界面", page},
                                   {"全局配置", "播放位置", position},
                                   {"全局配置", "PlayMode", mode}});
  config_.WriteSettings(kConfigIni, settings);
  // Only the local playlist is written here; the online playlist is loaded by Restore but not
  // saved.
  SavePlaylist(local_, runDirectory_.Resolve(kLocalPlaylistFile).string());
}

}  // namespace tavio
