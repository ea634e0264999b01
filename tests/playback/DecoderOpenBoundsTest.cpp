// Files made to hold a decoder up: each one opens and decodes to its end, or
// fails, within a time and a memory bound. A FIFO named inside a file is let
// go by the test when the decoder waits on it, so a failure cannot hang.

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <random>
#include <string>

#include "AudioFixtures.h"
#include "playback/MediaDecoder.h"
#include "support/Fifo.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

namespace fs = std::filesystem;

struct OpenCase {
  const char* name;
  const char* file;
  const char* fifo;  // a FIFO the file names, or nullptr
  bool plays;        // a real song inside: it must still play
};

long PeakResidentKilobytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Opens the file and decodes up to a minute of it; true when anything decoded.
bool OpenAndDecode(const fs::path& file) {
  auto decoder = MediaDecoder::Open(MediaSource{MediaSource::Kind::File, file.string(), {}});
  if (!decoder) return false;
  DecodedChunk chunk;
  std::int64_t frames = 0;
  while (decoder->Decode(chunk) && frames < 60 * 44100) frames += chunk.sourceEnd - chunk.sourceStart;
  return frames > 0;
}

class DecoderOpenBounds : public ::testing::TestWithParam<OpenCase> {
 protected:
  void SetUp() override {
    const OpenCase& c = GetParam();
    file_ = dir_ / c.file;
    const std::string_view name = c.name;
    if (name == "sparse") {
      dir_.write(c.file, "");
      fs::resize_file(file_, std::uintmax_t{1} << 30);
    } else if (name == "zero_filled") {
      dir_.write(c.file, std::string(std::size_t{48} << 20, '\0'));
    } else if (name == "junk") {
      std::string junk(std::size_t{64} << 20, '\0');
      std::mt19937 random(30);
      for (char& byte : junk) byte = static_cast<char>(random());
      dir_.write(c.file, junk);
    } else if (name == "hls_to_fifo") {
      dir_.write(c.file, "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\nseg.ts\n#EXT-X-ENDLIST\n");
    } else if (name == "concat_to_fifo") {
      dir_.write(c.file, "ffconcat version 1.0\nfile 'seg.wav'\n");
    } else if (name == "real_song") {
      fs::copy_file(test::EncodedFixture("tone.mp3", "-f lavfi -i sine=f=440:d=2:r=44100 -ac 2 -c:a libmp3lame"),
                    file_);
    }
    if (c.fifo) test::MakeFifo(dir_ / c.fifo);
  }

  test::TempDir dir_;
  fs::path file_;
};

TEST_P(DecoderOpenBounds, FailsOrPlaysWithinItsBounds) {
  const OpenCase& c = GetParam();
  const long peakBefore = PeakResidentKilobytes();
  bool decoded = false;
  bool inTime = false;
  if (c.fifo) {
    inTime = test::ReturnsWithoutAWriter(dir_ / c.fifo, [&] { decoded = OpenAndDecode(file_); });
  } else {
    auto done = std::async(std::launch::async, [&] { return OpenAndDecode(file_); });
    // Generous for a sanitized build on a busy machine; reading the whole
    // sparse gigabyte took minutes there.
    inTime = done.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    decoded = done.get();
  }
  EXPECT_TRUE(inTime);
  EXPECT_EQ(decoded, c.plays);
  // The sparse gigabyte kept in memory would show here as its size, or twice
  // that; the read budgets (with the sanitizer's hold on freed memory) stay
  // well below.
  EXPECT_LT(PeakResidentKilobytes() - peakBefore, 512 * 1024);
}

INSTANTIATE_TEST_SUITE_P(Hostile, DecoderOpenBounds,
                         ::testing::Values(OpenCase{"sparse", "z.mp3", nullptr, false},
                                           OpenCase{"zero_filled", "zeros.mp3", nullptr, false},
                                           OpenCase{"junk", "junk.mp3", nullptr, false},
                                           OpenCase{"hls_to_fifo", "song.mp3", "seg.ts", false},
                                           OpenCase{"concat_to_fifo", "list.mp3", "seg.wav", false},
                                           OpenCase{"real_song", "tone.mp3", nullptr, true}),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace tavio
