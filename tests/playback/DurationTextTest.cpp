// The duration text of playlist entries.

#include "playback/DurationText.h"

#include <gtest/gtest.h>

#include "AudioFixtures.h"
#include "base/FileIo.h"
#include "playback/MpegHeaderLength.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

namespace fs = std::filesystem;

TEST(DurationText, TruncatesTheLengthOfAFile) {
  test::TempDir dir;
  // 225.9 seconds of 8 kHz mono: 03:45, not 03:46.
  const auto file = dir.write("long.wav", test::WavBytes(test::Sine(225.9, 440, 0.1, 8000, 1), 8000, 1));
  AudioEngine engine;
  EXPECT_EQ(DurationText(engine, file.string()), "03:45");
  EXPECT_EQ(DurationText(engine, (dir / "missing.mp3").string()), "00:00");
  EXPECT_EQ(DurationText(engine, dir.write("empty.mp3", "").string()), "00:00");
}

// MP3 files answered from their header frame read exactly what the engine
// reads after opening them: every rate and channel count, constant and
// variable bit rates, tags at either end, and lengths either side of a whole
// second. Files the headers cannot answer go to the engine.
TEST(DurationText, HeaderLengthsAgreeWithTheEngine) {
  struct Recipe {
    std::string name;
    std::string arguments;
    bool fromHeader;
  };
  std::vector<Recipe> recipes;
  const auto source = [](double seconds, int rate, int channels) {
    return "-f lavfi -i anoisesrc=c=pink:a=0.3:seed=3:d=" + std::to_string(seconds) + ":r=" + std::to_string(rate) +
           " -ac " + std::to_string(channels) + " -c:a libmp3lame ";
  };
  // Variable bit rate across quality, rate and channel count, lengths near whole seconds.
  int n = 0;
  for (const int rate : {44100, 48000, 32000, 22050, 16000, 11025, 8000}) {
    for (const int channels : {1, 2}) {
      for (const char* quality : {"0", "5", "9"}) {
        const double seconds = 1.0 + n % 5 + (n % 3 == 0 ? 0.999 : n % 3 == 1 ? 0.001 : 0.5);
        recipes.push_back({"vbr" + std::to_string(n++) + ".mp3", source(seconds, rate, channels) + "-q:a " + quality,
                           true});
      }
    }
  }
  const std::string cbr = source(3, 44100, 2) + "-b:a 128k";
  recipes.push_back({"cbr.mp3", cbr, true});
  recipes.push_back({"tagged.mp3", cbr + " -metadata title=歌名 -write_id3v1 1", true});
  recipes.push_back({"long.mp3", source(241.3, 22050, 1) + "-b:a 32k", true});
  recipes.push_back({"no-header.mp3", cbr + " -write_xing 0", false});
  recipes.push_back({"no-header-id3v1.mp3", cbr + " -write_xing 0 -write_id3v1 1", false});
  recipes.push_back({"layer2.mp2", "-f lavfi -i sine=d=2.5 -c:a mp2", false});

  AudioEngine engine;
  for (const Recipe& recipe : recipes) {
    const fs::path file = test::EncodedFixture(recipe.name, recipe.arguments);
    ASSERT_FALSE(file.empty()) << recipe.arguments;
    const auto length = ReadMpegHeaderLength(file.string());
    EXPECT_EQ(length.has_value(), recipe.fromHeader) << recipe.name;
    EXPECT_EQ(DurationText(engine, file.string()), EngineDurationText(engine, file.string())) << recipe.name;
    if (!length) continue;
    // To the sample, not only to the second.
    const StreamHandle stream = engine.CreateStream(file.string());
    EXPECT_EQ(engine.BytesToSeconds(stream, engine.GetLength(stream)),
              static_cast<double>(length->frames) / length->sampleRate)
        << recipe.name;
    engine.FreeStream(stream);
  }
}

// Damaged and altered files: the header frame's claims no longer fit the
// file, and the engine's answer is taken.
TEST(DurationText, FilesTheHeaderNoLongerDescribesAgreeWithTheEngine) {
  const fs::path first = test::EncodedFixture("joined-a.mp3", "-f lavfi -i sine=d=3 -c:a libmp3lame -q:a 4");
  const fs::path second = test::EncodedFixture("joined-b.mp3", "-f lavfi -i sine=f=600:d=9 -c:a libmp3lame -q:a 4");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  const std::string a = ReadWholeFile(first).value();
  const std::string b = ReadWholeFile(second).value();
  const struct {
    std::string name;
    std::string bytes;
  } files[] = {
      {"joined.mp3", a + b},                      // two files one after the other
      {"cut.mp3", a.substr(0, a.size() / 3)},     // the end missing
      {"header-only.mp3", a.substr(0, 2048)},     // little more than the header frame
      {"slightly-longer.mp3", a + std::string(64, '\0')},  // a few bytes of padding
  };
  test::TempDir dir;
  AudioEngine engine;
  for (const auto& file : files) {
    const std::string path = dir.write(file.name, file.bytes).string();
    EXPECT_EQ(DurationText(engine, path), EngineDurationText(engine, path)) << file.name;
  }
  EXPECT_FALSE(ReadMpegHeaderLength((dir / "joined.mp3").string()));
}

}  // namespace
}  // namespace tavio
