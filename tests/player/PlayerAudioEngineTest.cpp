// The controller on the real engine (null output, sped-up clock): a
// generated song plays to its end and the progress tick moves on to the
// next row.

#include <gtest/gtest.h>

#include <algorithm>

#include "playback/AudioFixtures.h"
#include "PlayerRig.h"

namespace tavio {
namespace {

// Two short generated sine WAV files are written into the rig's run directory as rows 1 and 2, so
// that row 1 can only hand over to row 2 through the progress tick reaching its end.
TEST(PlayerOnAudioEngine, SongPlaysToItsEndAndTheNextRowStarts) {
  AudioEngine engine(test::FastNullOutput(10));
  engine.Init();
  test::PlayerRig rig(engine);
  for (const char* name : {"first.wav", "second.wav"}) {
    const auto path = rig.dir.write(name, test::WavBytes(test::Sine(2.0, 440, 0.3), 44100, 2));
    rig.local.Append({name, "00:02", path.string()});
  }
  rig.session->PlayRow(PlaylistVariant::Local, 1);
  ASSERT_TRUE(rig.WaitForOpen());
  const StreamHandle first = rig.session->CurrentStream();
  // A handle of 0 means nothing is open, so this checks that a real stream was created for row 1.
  ASSERT_NE(first, 0u);
  EXPECT_EQ(rig.playButton.Tooltip(), "暂停");

  int furthestSlider = 0;
  // Each poll pumps queued events, runs one progress tick and, while the first stream is still
  // current, keeps the slider's highest position; polling ends once row 2 plays and nothing is
  // still opening.
  ASSERT_TRUE(test::WaitFor([&] {
    QCoreApplication::processEvents();  // the next song lands through the event loop
    rig.session->ProgressTick();
    if (rig.session->CurrentStream() == first) furthestSlider = std::max(furthestSlider, rig.slider.Position());
    return rig.local.PlayingRow() == 2 && !rig.session->Opening();
  }));
  // The rig gives the slider a range of 0 to 1000, so a value above 900 means the slider showed
  // the last tenth of the first song.
  EXPECT_GT(furthestSlider, 900) << "the slider followed the song to its end";
  EXPECT_NE(rig.session->CurrentStream(), first);
  EXPECT_EQ(engine.IsActive(first), PlaybackEngine::kStopped) << "the finished stream was freed";
  EXPECT_NE(rig.session->CurrentStream(), 0u);
  EXPECT_EQ(rig.TitleText(), " 播放中： second.wav");
}

// The same file path sits in both lists; the online entry is treated as an address and yields no
// stream, while the local copy opens as a file.
TEST(PlayerOnAudioEngine, OnlineEntryHoldingAFilePathIsNotOpenedAsAFile) {
  AudioEngine engine(test::FastNullOutput(10));
  engine.Init();
  test::PlayerRig rig(engine);
  const auto path = rig.dir.write("song.wav", test::WavBytes(test::Sine(0.2, 440, 0.3), 44100, 2));
  rig.local.Append({"song", "00:00", path.string()});
  rig.online.Append({"song", "00:00", path.string()});
  rig.online.Select(1);
  rig.session->PlaySelected(PlaylistVariant::Online);
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_EQ(rig.session->CurrentStream(), 0u) << "online entries are addresses only";
  rig.local.Select(1);
  rig.session->PlaySelected(PlaylistVariant::Local);
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_NE(rig.session->CurrentStream(), 0u);
}

}  // namespace
}  // namespace tavio
