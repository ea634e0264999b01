// The player killed at any moment while it saves: every settings and
// playlist file left behind is one whole version, never a torn mix, and never
// older than what was already on disk.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <thread>

#include "SavedVersions.h"
#include "base/FileIo.h"
#include "config/ConfigStore.h"
#include "playlist/PlaylistFile.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

// The version a settings file holds, or nothing when it is not one whole version.
std::optional<long> SettingsVersion(const RunDirectory& run) {
  const ConfigStore config{run};
  const std::string number = config.ReadSetting(kConfigIni, test::kVersionSection, "版本");
  if (number.empty()) return std::nullopt;
  const long version = std::stol(number);
  if (config.ReadSetting(kConfigIni, test::kVersionSection, "填充") != test::SettingsFiller(version)) {
    return std::nullopt;
  }
  return version;
}

// The version a playlist file holds, or nothing when it is not one whole version.
std::optional<long> PlaylistVersion(const RunDirectory& run) {
  const std::string bytes = ReadWholeFile(run.Resolve(test::kPlaylistFile)).value_or("");
  const std::vector<PlaylistEntry> entries = ParsePlaylist(bytes);
  if (entries.empty()) return std::nullopt;
  const long version = std::stol(entries.front().path.substr(7));  // "/music/<version>-0.mp3"
  if (bytes != SerializePlaylist(test::PlaylistVersion(version))) return std::nullopt;
  return version;
}

pid_t StartSaveLoop(const std::filesystem::path& run) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::execl(TAVIO_SAVE_LOOP, TAVIO_SAVE_LOOP, run.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

TEST(CrashSafety, EverySavedFileIsTheOldOrTheNewVersionWhenKilledAtAnyMoment) {
  test::TempDir dir;
  const RunDirectory run{dir.path()};
  std::mt19937 random(19);
  std::uniform_int_distribution<int> lifetimeUs(5'000, 120'000);
  long settingsSeen = 0;
  long playlistSeen = 0;
  int kills = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  while (std::chrono::steady_clock::now() < deadline) {
    const pid_t child = StartSaveLoop(dir.path());
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(lifetimeUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save loop stopped by itself: " << status;
    ++kills;
    if (std::filesystem::exists(run.Resolve(kConfigIni))) {
      const std::optional<long> settings = SettingsVersion(run);
      ASSERT_TRUE(settings.has_value()) << "torn settings after kill " << kills;
      EXPECT_GE(*settings, settingsSeen);
      settingsSeen = *settings;
    }
    if (std::filesystem::exists(run.Resolve(test::kPlaylistFile))) {
      const std::optional<long> playlist = PlaylistVersion(run);
      ASSERT_TRUE(playlist.has_value()) << "torn playlist after kill " << kills;
      EXPECT_GE(*playlist, playlistSeen);
      playlistSeen = *playlist;
    }
  }
  RecordProperty("kills", kills);
  RecordProperty("versions", static_cast<int>(settingsSeen));
  std::printf("%d kills, %ld settings and %ld playlist versions saved\n", kills, settingsSeen, playlistSeen);
  EXPECT_GE(kills, 20);
  EXPECT_GT(settingsSeen, 0) << "the loop never got to save";
}

}  // namespace
}  // namespace tavio
