// Every format this FFmpeg can encode decodes through the engine, from a file
// and from memory, with the container's length before playing and the exact
// decoded length after. Monkey's Audio (.ape) is missing: FFmpeg has no APE
// encoder, so no fixture can be made here.

#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioFixtures.h"
#include "base/FileIo.h"

namespace tavio {
namespace {

struct FormatCase {
  const char* name;
  const char* codec;
  int sampleRate;  // what the file holds (Opus always runs at 48 kHz)
  int frameSize;   // samples per codec frame: the tolerance on lengths
};

class FormatDecoding : public ::testing::TestWithParam<FormatCase> {
 protected:
  std::filesystem::path Fixture() const {
    const FormatCase& format = GetParam();
    return test::EncodedFixture(std::string("tone.") + format.name,
                                std::string("-f lavfi -i sine=f=440:d=2:r=44100 -ac 2 -c:a ") + format.codec);
  }
  // Checks lengths, plays the stream to its end and checks where it ended.
  void PlayToEnd(AudioEngine& engine, StreamHandle stream) const {
    const FormatCase& format = GetParam();
    const std::int64_t nominalFrames = 2 * format.sampleRate;
    const std::int64_t frameBytes = 4;  // stereo, 16-bit
    ASSERT_NE(stream, 0u);
    EXPECT_NEAR(engine.BytesToSeconds(stream, engine.GetLength(stream)), 2.0,
                double(format.frameSize) / format.sampleRate);
    ASSERT_TRUE(engine.Play(stream));
    ASSERT_TRUE(test::WaitFor([&] { return engine.IsActive(stream) == AudioEngine::kStopped; }));
    const std::int64_t length = engine.GetLength(stream);
    EXPECT_EQ(engine.GetPosition(stream), length);
    EXPECT_EQ(length % frameBytes, 0);
    EXPECT_NEAR(double(length / frameBytes), double(nominalFrames), format.frameSize);
  }
};

TEST_P(FormatDecoding, FilePlaysToItsExactEnd) {
  const auto file = Fixture();
  ASSERT_FALSE(file.empty()) << "ffmpeg could not encode " << GetParam().codec;
  AudioEngine engine(test::FastNullOutput(40));
  engine.Init();
  PlayToEnd(engine, engine.CreateStream(file.string()));
}

TEST_P(FormatDecoding, MemoryPlaysToItsExactEnd) {
  const auto file = Fixture();
  ASSERT_FALSE(file.empty()) << "ffmpeg could not encode " << GetParam().codec;
  const std::string bytes = ReadWholeFile(file).value_or("");
  AudioEngine engine(test::FastNullOutput(40));
  engine.Init();
  PlayToEnd(engine, engine.CreateStream("", bytes));
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatDecoding,
                         ::testing::Values(FormatCase{"mp3", "libmp3lame", 44100, 1152},
                                           FormatCase{"mp2", "mp2", 44100, 1152},
                                           FormatCase{"wma", "wmav2", 44100, 2048},
                                           FormatCase{"flac", "flac", 44100, 4608},
                                           FormatCase{"m4a", "aac", 44100, 1024},
                                           // Raw ADTS has no length field and keeps the 1024 priming samples.
                                           FormatCase{"aac", "aac", 44100, 2048},
                                           FormatCase{"ogg", "libvorbis", 44100, 2048},
                                           FormatCase{"opus", "libopus", 48000, 960},
                                           FormatCase{"wav", "pcm_s16le", 44100, 1}),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace tavio
