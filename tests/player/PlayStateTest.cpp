// Saving the play state on close and restoring it at the next start: entry,
// page, position (beyond 32 bits), mode, volume, background and both lists.

#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "support/FakePlaybackEngine.h"

namespace tavio {
namespace {

using test::FakePlaybackEngine;
using test::PlayerRig;

// Five-hour songs: their byte positions run past 2^31.
void AddSources(FakePlaybackEngine& engine) {
  // Each source is 5 * 3600 = 18000 seconds long. The same three paths are added to both engines,
  // so either player can open the saved entry.
  for (int n = 1; n <= 3; ++n) engine.AddSource("/music/" + std::to_string(n) + ".ogg", 5 * 3600);
}

class PlayStateTest : public ::testing::Test {
 protected:
  PlayStateTest() {
    // engine serves the player that saves, and nextEngine serves the player started afterwards.
    // Both need /music/2.ogg so that Restore can reopen it.
    AddSources(engine);
    AddSources(nextEngine);
    for (int n = 1; n <= 3; ++n) {
      // Save writes these rows to the list file as "title|time|path\r\n" lines, which the check on
      // the file's first 28 characters relies on.
      rig.local.Append({"song " + std::to_string(n), "300:00", "/music/" + std::to_string(n) + ".ogg"});
    }
  }
  // Plays row 2 at a position past 2^31 in mode 2 on page 3, then closes.
  void PlayAndClose() {
    // PlayRow opens the stream on a worker. WaitForOpen must land before there is a stream whose
    // position can be set.
    rig.session->PlayRow(PlaylistVariant::Local, 2);
    ASSERT_TRUE(rig.WaitForOpen());
    // The position is put straight into the fake engine. Save has to carry it to the settings as
    // the whole 64-bit number.
    ASSERT_TRUE(engine.SetPosition(rig.session->CurrentStream(), kPosition));
    // One cycle from the starting mode 1 gives mode 2, which Save stores and Restore maps back to
    // kSingleLoopMode.
    rig.session->CyclePlayMode();
    rig.shell.ShowPage(3);
    // Save writes row, page, position, mode and the list file into the directory that a second rig
    // opens through rig.dirHandle.
    rig.playState->Save();
  }

  // 3,000,000,000 is larger than 2,147,483,647, the largest signed 32-bit value, so a 32-bit read
  // could not bring it back intact.
  static constexpr std::int64_t kPosition = 3'000'000'000;
  FakePlaybackEngine engine;
  FakePlaybackEngine nextEngine;
  // rig holds engine, so it is declared after both engines; it is then built after them and
  // destroyed before them.
  PlayerRig rig{engine};
};

TEST_F(PlayStateTest, CloseAndRestartComeBackToTheSameSongPlaceAndPage) {
  // Without this setting, Save writes "0" as the position; see
  // PositionIsKeptOnlyWhenTheSettingSaysSo.
  rig.SetSetting("核心配置", "续上一次的播放进度", "真");
  // 55 returns as session volume 55 and as stream volume 0.55f, the setting divided by 100.
  rig.SetSetting("全局配置", "音量", "55");
  rig.SetSetting("全局配置", "全局颜色", "16711680");
  rig.SetSetting("全局配置", "全局背景", "Bin\\Res\\skin.png");
  // The setting uses backslashes and the file is written with slashes. Restore must still find
  // this file, because its bytes are what the shell shows.
  rig.dir.write("Bin/Res/skin.png", "picture bytes");
  PlayAndClose();
  EXPECT_EQ(rig.Setting("全局配置", "列表选中ID"), "2");
  EXPECT_EQ(rig.Setting("全局配置", "列表界面"), "3");
  EXPECT_EQ(rig.Setting("全局配置", "播放位置"), "3000000000");
  EXPECT_EQ(rig.Setting("全局配置", "PlayMode"), "2");
  // The 28 characters are exactly row 1: 6 + 1 + 6 + 1 + 12 + 2 for title, bar, time, bar, path
  // and CR LF.
  EXPECT_EQ(rig.dir.read("Bin/config/My Music.data").substr(0, 28), "song 1|300:00|/music/1.ogg\r\n");

  // The second rig shares the directory handle but has a fresh engine with no streams.
  PlayerRig next(nextEngine, rig.dirHandle);
  next.playState->Restore();
  EXPECT_TRUE(next.session->Opening()) << "the song opens on a worker, so the window need not wait for it";
  ASSERT_TRUE(next.WaitForOpen());
  EXPECT_EQ(next.local.Count(), 3);
  // Exactly one page is shown, the saved page 3.
  EXPECT_EQ(next.shell.shownPages, std::vector<int>{3});
  EXPECT_EQ(next.shell.backgroundPicture, "picture bytes");
  EXPECT_EQ(next.shell.backgroundColor, "16711680");
  EXPECT_EQ(next.local.PlayingRow(), 2);
  EXPECT_EQ(next.session->PlayMode(), kSingleLoopMode);
  EXPECT_EQ(next.presenter->Shown().modeButton, "for1.png") << "the mode button shows the restored mode";
  EXPECT_EQ(next.session->Volume(), 55);
  const auto* stream = nextEngine.Find(next.session->CurrentStream());
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->source, "/music/2.ogg");
  // Without the no-autoplay setting, the restored entry plays at once.
  EXPECT_EQ(stream->state, PlaybackEngine::kPlaying);
  EXPECT_EQ(stream->position, kPosition) << "the position is read back whole, past 32 bits";
  EXPECT_FLOAT_EQ(stream->volume, 0.55f);
  EXPECT_EQ(next.TitleText(), " 播放中： song 2");
}

TEST_F(PlayStateTest, NoAutoplayOpensTheEntryPaused) {
  PlayAndClose();
  // The setting is written after the first rig saved. It reaches the second rig because both read
  // the same directory.
  rig.SetSetting("核心配置", "启动播放器时禁止自动播放", "真");
  PlayerRig next(nextEngine, rig.dirHandle);
  next.playState->Restore();
  ASSERT_TRUE(next.WaitForOpen());
  const auto* stream = nextEngine.Find(next.session->CurrentStream());
  ASSERT_NE(stream, nullptr);
  EXPECT_NE(stream->state, PlaybackEngine::kPlaying);
  EXPECT_EQ(next.TitleText(), " 暂停中： song 2");
  EXPECT_EQ(next.presenter->Shown().playButton, "pPlay.png");
  EXPECT_FALSE(next.session->ProgressTimerRunning());
}

TEST_F(PlayStateTest, PositionIsKeptOnlyWhenTheSettingSaysSo) {
  PlayAndClose();
  // The resume setting is left off here, so the saved position is "0" although the stream stood at
  // kPosition.
  EXPECT_EQ(rig.Setting("全局配置", "播放位置"), "0");
}

TEST_F(PlayStateTest, ClosingBeforeTheRestoredSongHasOpenedKeepsItsPlace) {
  rig.SetSetting("核心配置", "续上一次的播放进度", "真");
  PlayAndClose();
  PlayerRig next(nextEngine, rig.dirHandle);
  next.playState->Restore();
  // The restored open is still pending. Save must therefore take row and position from what
  // Restore read, not from the session's still empty stream.
  next.playState->Save();  // before the open has landed on the UI thread
  EXPECT_EQ(next.Setting("全局配置", "列表选中ID"), "2");
  EXPECT_EQ(next.Setting("全局配置", "播放位置"), "3000000000");
}

TEST_F(PlayStateTest, MissingSettingsFileIsSeededAndAnEmptyListRestoresStopped) {
  FakePlaybackEngine freshEngine;
  // There is no shared directory handle, so there is no settings file; Restore seeds the defaults
  // checked below.
  PlayerRig fresh(freshEngine);
  fresh.playState->Restore();
  EXPECT_EQ(fresh.Setting("全局配置", "音量"), "100");
  EXPECT_EQ(fresh.Setting("全局配置", "全局背景"), "Bin\\Res\\skin.png");
  // The list is empty, so no stream is created and the handle stays 0.
  EXPECT_EQ(fresh.session->CurrentStream(), 0u);
  EXPECT_EQ(fresh.presenter->Shown().playButton, "") << "nothing was started";
  EXPECT_FALSE(fresh.session->ProgressTimerRunning());
}

}  // namespace
}  // namespace tavio
