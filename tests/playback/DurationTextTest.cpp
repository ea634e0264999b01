// The duration text of playlist entries.

#include "playback/DurationText.h"

#include <gtest/gtest.h>

#include "AudioFixtures.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

TEST(DurationText, TruncatesTheLengthOfAFile) {
  test::TempDir dir;
  // 225.9 seconds of 8 kHz mono: 03:45, not 03:46.
  const auto file = dir.write("long.wav", test::WavBytes(test::Sine(225.9, 440, 0.1, 8000, 1), 8000, 1));
  AudioEngine engine;
  EXPECT_EQ(DurationText(engine, file.string()), "03:45");
  EXPECT_EQ(DurationText(engine, (dir / "missing.mp3").string()), "00:00");
  EXPECT_EQ(DurationText(engine, dir.write("empty.mp3", "").string()), "00:00");
}

}  // namespace
}  // namespace tavio
