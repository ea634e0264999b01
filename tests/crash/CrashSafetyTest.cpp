// The player killed at any moment while it saves: every settings and
// playlist file left behind is one whole version, never a torn mix, and never
// older than what was already on disk.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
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

// A running save loop whose reports of saved versions can be awaited.
struct SaveLoop {
  pid_t pid = -1;
  int reports = -1;  // the read end of the loop's standard output
};

SaveLoop StartSaveLoop(const std::filesystem::path& run) {
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipeEnds[1], STDOUT_FILENO);
    ::execl(TAVIO_SAVE_LOOP, TAVIO_SAVE_LOOP, run.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  return {child, pipeEnds[0]};
}

// Waits until the loop has saved one version, so that the kill lands while it
// saves rather than while it starts; false when it does not within seconds.
bool AwaitFirstSave(const SaveLoop& loop) {
  pollfd ready{loop.reports, POLLIN, 0};
  char byte = 0;
  return ::poll(&ready, 1, 20'000) == 1 && ::read(loop.reports, &byte, 1) == 1;
}

TEST(CrashSafety, EverySavedFileIsTheOldOrTheNewVersionWhenKilledAtAnyMoment) {
  test::TempDir dir;
  const RunDirectory run{dir.path()};
  std::mt19937 random(19);
  std::uniform_int_distribution<int> savingUs(0, 40'000);
  long settingsSeen = 0;
  long playlistSeen = 0;
  int kills = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  while (kills < 10 || std::chrono::steady_clock::now() < deadline) {
    const SaveLoop loop = StartSaveLoop(dir.path());
    ASSERT_GT(loop.pid, 0);
    const bool saving = AwaitFirstSave(loop);
    if (saving) std::this_thread::sleep_for(std::chrono::microseconds(savingUs(random)));
    ::kill(loop.pid, SIGKILL);
    ::close(loop.reports);
    int status = 0;
    ::waitpid(loop.pid, &status, 0);
    ASSERT_TRUE(saving) << "the save loop never saved";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save loop stopped by itself: " << status;
    ++kills;
    const std::optional<long> settings = SettingsVersion(run);
    ASSERT_TRUE(settings.has_value()) << "torn settings after kill " << kills;
    EXPECT_GE(*settings, settingsSeen);
    settingsSeen = *settings;
    const std::optional<long> playlist = PlaylistVersion(run);
    ASSERT_TRUE(playlist.has_value()) << "torn playlist after kill " << kills;
    EXPECT_GE(*playlist, playlistSeen);
    playlistSeen = *playlist;
  }
  std::printf("%d kills, %ld settings and %ld playlist versions saved\n", kills, settingsSeen, playlistSeen);
  EXPECT_GE(settingsSeen, kills) << "every run saves at least once";
}

}  // namespace
}  // namespace tavio
