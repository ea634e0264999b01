// The duration text of playlist entries.

#include "playback/DurationText.h"

#include <gtest/gtest.h>

#include "AudioFixtures.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

TEST(DurationText, FormatsWholeMinutesAndSeconds) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  for (const Case& c : {Case{225, "03:45"}, Case{3, "00:03"}, Case{6000, "100:00"}, Case{0, "00:00"},
                        Case{59, "00:59"}, Case{60, "01:00"}, Case{-1, "00:00"}}) {
    EXPECT_EQ(MinutesSecondsText(c.seconds), c.text) << c.seconds;
  }
}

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
