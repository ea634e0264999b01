// tavio-tool replaygain over generated tones: a 997 Hz sine on both stereo
// channels measures its level in dBFS as LUFS (BS.1770; EBU Tech 3341 case 1),
// so its gain and peak are known.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "ToolRun.h"

namespace tavio {
namespace {

// Little-endian 16-bit, low byte first.
std::string Le16(std::uint16_t v) { return {char(v & 0xFF), char(v >> 8)}; }
// Little-endian 32-bit: the low half first, then the high half.
std::string Le32(std::uint32_t v) { return Le16(v & 0xFFFF) + Le16(static_cast<std::uint16_t>(v >> 16)); }

struct Tone {
  // -20 dBFS here means a peak of 0.1 of full scale.
  double dbfs = -20;  // a 997 Hz sine at this level on every channel
  double seconds = 3;
  std::uint32_t rate = 48000;
  std::uint16_t channels = 2;
  bool silent = false;  // digital silence instead
};

// A 16-bit WAV file of the tone.
std::string Wav(const Tone& tone) {
  // Frames are truncated: 3 s at 48000 Hz gives 144000.
  const auto frames = static_cast<std::uint32_t>(tone.seconds * tone.rate);
  // Scales the level to 16-bit: -20 dBFS gives 0.1 × 32767 ≈ 3276.7.
  const double amplitude = std::pow(10, tone.dbfs / 20) * 32767;
  std::string data;
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double value = tone.silent ? 0 : amplitude * std::sin(2 * std::numbers::pi * 997 * i / tone.rate);
    // Rounded, narrowed to int16, then reinterpreted as uint16, so negative samples keep their
    // two's-complement bits for Le16.
    const std::string sample = Le16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value))));
    // The same sample goes to every channel, interleaved frame by frame.
    for (int channel = 0; channel < tone.channels; ++channel) data += sample;
  }
  const std::uint16_t frameBytes = 2 * tone.channels;
  // A 44-byte canonical header. The RIFF size is 36 plus the data, and the byte rate and block
  // align come from 2 bytes per channel.
  return "RIFF" + Le32(36 + static_cast<std::uint32_t>(data.size())) + "WAVE" + "fmt " + Le32(16) + Le16(1) +
         Le16(tone.channels) + Le32(tone.rate) + Le32(tone.rate * frameBytes) + Le16(frameBytes) + Le16(16) + "data" +
         Le32(static_cast<std::uint32_t>(data.size())) + data;
}

// Splits the tool's output into lines, and each line into tab-separated fields.
std::vector<std::vector<std::string>> Rows(const std::string& out) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string>& row = rows.emplace_back();
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) row.push_back(field);
  }
  return rows;
}

// "-6.54 dB" or "-11.46 LUFS" as a number.
double Number(const std::string& field) { return std::stod(field.substr(0, field.find(' '))); }

class ReplayGainCommandTest : public ::testing::Test {
 protected:
  test::TempDir dir_;
};

TEST_F(ReplayGainCommandTest, TonesOfKnownLevelsAndTheirAlbum) {
  const std::string quiet = dir_.write("quiet.wav", Wav({.dbfs = -20})).string();
  const std::string loud = dir_.write("loud.wav", Wav({.dbfs = -10, .rate = 44100})).string();
  const test::ToolRun run = test::RunTool(dir_, {"replaygain", quiet, loud});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = Rows(run.out);
  ASSERT_EQ(rows.size(), 3u) << run.out;

  ASSERT_EQ(rows[0].size(), 4u);
  // The expected gain is -18 minus the loudness: a -20 LUFS tone gets about +2 dB. The sign must
  // be printed even when positive.
  EXPECT_NEAR(Number(rows[0][0]), -18 - (-20), 0.1) << "gain";
  EXPECT_TRUE(rows[0][0].starts_with("+") && rows[0][0].ends_with(" dB")) << rows[0][0];
  // The true peak of a -20 dBFS sine is 10^(-20/20) = 0.1.
  EXPECT_NEAR(std::stod(rows[0][1]), 0.1, 0.002) << "true peak";
  EXPECT_NEAR(Number(rows[0][2]), -20, 0.1) << "loudness";
  EXPECT_TRUE(rows[0][2].ends_with(" LUFS"));
  EXPECT_EQ(rows[0][3], quiet);

  EXPECT_NEAR(Number(rows[1][0]), -18 - (-10), 0.1);
  // At -10 dBFS the peak is 10^(-0.5) ≈ 0.316. The wider tolerance covers the 44.1 kHz file.
  EXPECT_NEAR(std::stod(rows[1][1]), std::pow(10, -10 / 20.0), 0.005);
  EXPECT_EQ(rows[1][3], loud);

  ASSERT_EQ(rows[2].size(), 4u);
  EXPECT_EQ(rows[2][0], "album");
  const double albumGain = Number(rows[2][1]);
  // The album gain must lie between the two track gains.
  EXPECT_LT(albumGain, Number(rows[0][0]));
  EXPECT_GT(albumGain, Number(rows[1][0]));
  // Equal lengths at -20 and -10 LUFS: the mean energy is 2.6 dB below the louder one.
  EXPECT_NEAR(Number(rows[2][3]), -10 - 2.6, 0.15);
  // The strings are compared exactly, so the album peak is printed as the track peak was.
  EXPECT_EQ(rows[2][2], rows[1][1]) << "the album peak is the highest peak";
  // replaygain only measures; the input file must stay byte-for-byte what Wav produced.
  EXPECT_EQ(dir_.read("quiet.wav"), Wav({.dbfs = -20})) << "nothing is written to the files";
}

// A mono sine measures 3.01 dB below its level (one channel of BS.1770); its
// peak is that of its samples, whatever the stereo output makes of them.
TEST_F(ReplayGainCommandTest, MonoFilesAreMeasuredAsTheirOneChannel) {
  const std::string mono = dir_.write("mono.wav", Wav({.dbfs = -20, .channels = 1})).string();
  const test::ToolRun run = test::RunTool(dir_, {"replaygain", mono});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = Rows(run.out);
  // One file row plus the album row.
  ASSERT_EQ(rows.size(), 2u) << run.out;
  EXPECT_NEAR(Number(rows[0][2]), -23.01, 0.1);
  // The peak of the single channel is still 0.1, though the loudness is lower.
  EXPECT_NEAR(std::stod(rows[0][1]), 0.1, 0.002);
}

TEST_F(ReplayGainCommandTest, BadFilesAreReportedAndTheOthersStillMeasured) {
  const std::string text = dir_.write("notes.wav", "these are not samples").string();
  const std::string silent = dir_.write("silent.wav", Wav({.seconds = 2, .silent = true})).string();
  const std::string tone = dir_.write("tone.wav", Wav({.seconds = 2})).string();
  const std::string missing = (dir_ / "missing.flac").string();
  const test::ToolRun run = test::RunTool(dir_, {"replaygain", text, silent, missing, tone});
  // Any unreadable file makes the exit status 1. Each error goes to standard error, prefixed with
  // the tool's name and the file's path.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("tavio-tool: " + text + ": "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("tavio-tool: " + missing + ": "), std::string::npos) << run.err;
  const auto rows = Rows(run.out);
  ASSERT_EQ(rows.size(), 3u) << run.out;
  // Silence prints "n/a" as its gain, a zero peak with six decimals and "-inf LUFS", but it still
  // gets a row.
  EXPECT_EQ(rows[0], (std::vector<std::string>{"n/a", "0.000000", "-inf LUFS", silent})) << "silence has no gain";
  EXPECT_EQ(rows[1][3], tone);
  EXPECT_EQ(rows[2][0], "album");
  // The album gain equals the tone's own gain, so the silent file adds nothing to the album's
  // loudness.
  EXPECT_EQ(rows[2][1], rows[1][0]) << "silence does not count towards the album's loudness";

  const test::ToolRun none = test::RunTool(dir_, {"replaygain", text});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "") << "no album without a measured file";
  // No file at all is a usage error, exit 2.
  EXPECT_EQ(test::RunTool(dir_, {"replaygain"}).status, 2);
}

}  // namespace
}  // namespace tavio
