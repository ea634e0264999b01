// tavio-tool render: the files through the engine into a float WAV file,
// levelled by their ReplayGain tags as the player levels them.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ToolRun.h"

namespace tavio {
namespace {

// The parts of a rendered file that the tests check. The format code 3 is IEEE float in WAVE.
struct Wav {
  int format = 0, channels = 0, rate = 0;
  std::vector<float> samples;
};

// Reads what render writes: RIFF, an 18-byte fmt chunk, fact, data.
Wav ReadRendered(const std::string& bytes) {
  Wav wav;
  // Returns an empty Wav (format 0, no samples) when out.wav is missing or not laid out as
  // expected. Offsets: 12 bytes of RIFF header plus an 8-byte chunk header and the 18-byte fmt
  // chunk put "fact" at 38. Its 12 bytes and the 8-byte data header put the samples at 58.
  if (bytes.size() < 58 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(38, 4, "fact") != 0) return wav;
  // A little-endian 16-bit field. The fmt chunk's body starts at 20, so the format is at 20, the
  // channels at 22, and the 32-bit rate at 24 as two halves.
  const auto u16 = [&](std::size_t at) { return int(std::uint8_t(bytes[at])) | int(std::uint8_t(bytes[at + 1])) << 8; };
  wav.format = u16(20);
  wav.channels = u16(22);
  wav.rate = u16(24) | u16(26) << 16;
  // Whole floats only; a trailing partial sample is dropped by the division.
  wav.samples.resize((bytes.size() - 58) / sizeof(float));
  std::memcpy(wav.samples.data(), bytes.data() + 58, wav.samples.size() * sizeof(float));
  return wav;
}

// Mean square level in dB. Only differences between renders are used, so the tone's absolute level
// cancels.
double LevelDb(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += double(s) * s;
  return 10 * std::log10(sum / double(samples.size()));
}

class RenderCommandTest : public ::testing::Test {
 protected:
  // A 0.5 s tone at a quarter of full scale, as FLAC with the given Vorbis comments.
  std::string Tagged(const std::string& name, const std::string& metadata) {
    const std::string path = (dir / name).string();
    // The metadata is pasted unquoted, so quotes inside it, as in '-6.00 dB', are handled by the
    // shell.
    const std::string command = "ffmpeg -v error -nostdin -y -f lavfi -i sine=f=1000:d=0.5 -ac 2 -af volume=2 " +
                                metadata + " -c:a flac '" + path + "' >/dev/null 2>&1";
    // An empty path signals a failed encode, which each test turns into an ASSERT.
    return std::system(command.c_str()) == 0 ? path : std::string();
  }
  // Runs render on args into out.wav and reads it back; lastStatus keeps the exit status.
  Wav Render(const std::vector<std::string>& args) {
    std::string command = "'" TAVIO_TOOL_PATH "' render";
    for (const std::string& arg : args) command += " '" + arg + "'";
    // The output path is fixed, so each Render replaces the previous out.wav.
    command += " -o '" + (dir / "out.wav").string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    // A render killed by a signal records -1 rather than an exit code.
    lastStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ReadRendered(dir.read("out.wav"));
  }

  test::TempDir dir;
  int lastStatus = -1;
};

TEST_F(RenderCommandTest, WritesFloatSamplesAtTheFirstFilesRate) {
  const std::string song = Tagged("plain.flac", "");
  ASSERT_FALSE(song.empty());
  // Two 0.5 s files play back to back: 1 s at 44100 Hz stereo is 2 × 44100 interleaved samples.
  const Wav wav = Render({song, song});
  EXPECT_EQ(lastStatus, 0);
  EXPECT_EQ(wav.format, 3);
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.rate, 44100);
  EXPECT_EQ(wav.samples.size(), 2u * 44100);
}

// Each case: the file's tags, the options, and the level change in dB.
TEST_F(RenderCommandTest, ReplayGainChangesTheLevelByTheTaggedAmount) {
  const std::string track = "-metadata REPLAYGAIN_TRACK_GAIN='-6.00 dB' -metadata REPLAYGAIN_TRACK_PEAK=0.25";
  const std::string both = track + " -metadata REPLAYGAIN_ALBUM_GAIN='-3.00 dB' -metadata REPLAYGAIN_ALBUM_PEAK=0.25";
  // A +12 dB gain with peak 0.5 would clip. Clipping prevention caps the scale at 1/peak = 2, so
  // the change is 20·log10(2), about +6.02 dB.
  const std::string loud = "-metadata REPLAYGAIN_TRACK_GAIN='+12.00 dB' -metadata REPLAYGAIN_TRACK_PEAK=0.5";
  struct Case {
    const char* name;
    std::string tags;
    std::vector<std::string> options;
    double changeDb;
  };
  const Case cases[] = {
      {"track", both, {}, -6.0},
      {"album", both, {"--replaygain", "album"}, -3.0},
      {"album falls back to track", track, {"--replaygain", "album"}, -6.0},
      {"off", both, {"--replaygain", "off"}, 0.0},
      {"pre-amplified", both, {"--preamp", "2"}, -4.0},
      {"untagged pre-amplified", "", {"--preamp", "-5"}, -5.0},
      {"clipping prevented", loud, {}, 20 * std::log10(1 / 0.5)},
  };
  const std::string plain = Tagged("reference.flac", "");
  ASSERT_FALSE(plain.empty());
  // The reference is an untagged render with ReplayGain off, so each case's difference is the gain
  // applied alone.
  const double reference = LevelDb(Render({plain, "--replaygain", "off"}).samples);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case encodes its own file name, so no case reads another's tags.
    const std::string song = Tagged("case" + std::to_string(++n) + ".flac", c.tags);
    ASSERT_FALSE(song.empty());
    std::vector<std::string> args{song};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Wav wav = Render(args);
    ASSERT_EQ(lastStatus, 0);
    // 0.05 dB of tolerance absorbs FLAC and float rounding.
    EXPECT_NEAR(LevelDb(wav.samples) - reference, c.changeDb, 0.05);
  }
}

TEST_F(RenderCommandTest, BadArgumentsAndUnplayableFilesFail) {
  Render({});
  EXPECT_EQ(lastStatus, 2) << "no file: a usage error";
  Render({"--replaygain", "loud"});
  EXPECT_EQ(lastStatus, 2);
  // A missing file exits 1, and no readable out.wav exists afterwards.
  EXPECT_TRUE(Render({"/nonexistent.flac"}).samples.empty());
  EXPECT_EQ(lastStatus, 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "out.wav")) << "no file is left behind";
}

}  // namespace
}  // namespace tavio
