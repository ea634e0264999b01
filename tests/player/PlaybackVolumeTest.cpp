// The playback volume's owner: the session plays at it, the settings keep
// it, and every control hears each change, whoever made it.

#include <gtest/gtest.h>

#include <optional>

#include "PlayerRig.h"
#include "player/PlaybackVolume.h"
#include "support/FakePlaybackEngine.h"

namespace tavio {
namespace {

class PlaybackVolumeTest : public ::testing::Test {
 protected:
  PlaybackVolumeTest() {
    engine.AddSource("/music/a.ogg", 60);
    rig.local.Append({"a", "01:00", "/music/a.ogg"});
    rig.session->PlayRow(PlaylistVariant::Local, 1);
    EXPECT_TRUE(rig.WaitForOpen());
    QObject::connect(&*volume, &PlaybackVolume::Changed, [this](int percent) { heard.push_back(percent); });
  }
  std::string Stored() const { return rig.Setting("全局配置", "音量"); }
  float StreamVolume() { return engine.Find(rig.session->CurrentStream())->volume; }

  test::FakePlaybackEngine engine;
  test::PlayerRig rig{engine};
  std::optional<PlaybackVolume> volume{std::in_place, *rig.session, rig.config};
  std::vector<int> heard;
};

TEST_F(PlaybackVolumeTest, ASingleChangePlaysIsWrittenAndHeardOnce) {
  volume->Set(35, false);
  EXPECT_EQ(volume->Percent(), 35);
  EXPECT_FLOAT_EQ(StreamVolume(), 0.35f);
  EXPECT_EQ(Stored(), "35");
  volume->Set(35, false);  // the end of a drag, again at its last value
  volume->Set(150, false);
  EXPECT_EQ(volume->Percent(), 100) << "clamped";
  EXPECT_EQ(heard, (std::vector<int>{35, 100})) << "no change, nothing heard";
}

// Wheel notches and drag steps in a row are written at most once an
// interval; whatever waits reaches the file when the owner goes.
TEST_F(PlaybackVolumeTest, StepsInARowAreThrottledAndTheLastIsKept) {
  volume->Set(40, false);
  volume->Set(45, true);
  volume->Set(50, true);
  EXPECT_EQ(Stored(), "45") << "the first step is written at once, the next waits for the interval";
  EXPECT_FLOAT_EQ(StreamVolume(), 0.5f) << "heard at once";
  volume.reset();
  EXPECT_EQ(Stored(), "50");
  EXPECT_EQ(heard, (std::vector<int>{40, 45, 50}));
}

}  // namespace
}  // namespace tavio
