#include "tags/MpegStreamInfo.h"

#include <gtest/gtest.h>

#include "TagFixtures.h"
#include "support/TempDir.h"
#include "tags/TagSizes.h"

namespace tavio {
namespace {

using namespace std::string_view_literals;
using namespace std::string_literals;
using test::Be32;
using test::kMpeg1Layer3Header;
using test::kMpeg1Layer3Length;
using test::MpegFrame;
using test::MpegFrames;

// A first frame carrying a VBR header behind 32 bytes of side information.
std::string VbrFrame(std::string_view vbrHeader) {
  return MpegFrame(std::string(kMpeg1Layer3Header) + std::string(32, '\0') + std::string(vbrHeader),
                   kMpeg1Layer3Length);
}

class MpegStreamInfoTest : public ::testing::Test {
 protected:
  TagInfo Read(std::string_view content) {
    TagInfo info;
    info.Duration = "kept";
    EXPECT_TRUE(ReadMpegStreamInfo(dir_.write("song.mp3", content), info));
    return info;
  }
  test::TempDir dir_;
};

TEST(MpegFrameHeader, ValidAndInvalidHeaders) {
  auto header = ParseMpegFrameHeader(AsBytes(kMpeg1Layer3Header));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->bitRateKbps, 128);
  EXPECT_EQ(header->sampleRate, 44100);
  EXPECT_EQ(header->channelMode, 1);
  EXPECT_EQ(header->frameLength(), 417u);
  EXPECT_EQ(ParseMpegFrameHeader(AsBytes("\xFF\xFB\x92\x64"sv))->frameLength(), 418u);     // padded
  EXPECT_EQ(ParseMpegFrameHeader(AsBytes("\xFF\xF3\x80\xC4"sv))->frameLength(), 208u);     // MPEG 2, 64 kbit/s, 22050 Hz
  EXPECT_EQ(ParseMpegFrameHeader(AsBytes("\xFF\xFF\xC0\x00"sv))->frameLength(), 416u);     // Layer I, 384 kbit/s
  EXPECT_EQ(ParseMpegFrameHeader(AsBytes("\xFF\xFF\xC2\x00"sv))->frameLength(), 420u);     // Layer I, padded
  for (std::string_view bad : {"\xFF\xFB\x00\x64"sv,   // free bit rate
                               "\xFF\xFB\xF0\x64"sv,   // bit-rate index 15
                               "\xFF\xFB\x9C\x64"sv,   // sample-rate index 3
                               "\xFF\xEB\x90\x64"sv,   // reserved version
                               "\xFF\xF9\x90\x64"sv,   // reserved layer
                               "\xFF\xFB\x90\x66"sv,   // emphasis 2
                               "\xFE\xFB\x90\x64"sv, "\xFF\xDB\x90\x64"sv, "\xFF\xFB\x90"sv}) {
    EXPECT_FALSE(ParseMpegFrameHeader(AsBytes(bad))) << testing::PrintToString(bad);
  }
}

TEST_F(MpegStreamInfoTest, ConstantBitRateStream) {
  TagInfo info = Read(MpegFrames(300) + test::Id3v1Block("t", "", "", "", "", 0));
  EXPECT_EQ(info.Encoding, "MPEG 1 Layer III");
  EXPECT_EQ(info.BitRate, "128");
  EXPECT_EQ(info.SampleRate, "44100");
  EXPECT_EQ(info.ChannelMode, "立体声(Joint)");
  EXPECT_EQ(info.Duration, "00:07");  // 125100 bytes at 16000 bytes/s
}

TEST_F(MpegStreamInfoTest, Id3v2TagCountsOnceInTheEstimate) {
  std::string tag = test::Id3v2Tag(3, test::Id3v2Text(3, "TIT2", "t"), 100000);
  EXPECT_EQ(Read(tag + MpegFrames(300)).Duration, "00:07");
}

TEST_F(MpegStreamInfoTest, SearchWindowBehindTheTag) {
  EXPECT_EQ(Read(std::string(2047, 'j') + MpegFrames(3)).BitRate, "128");
  TagInfo tooFar = Read(std::string(2048, 'j') + MpegFrames(3));
  EXPECT_EQ(tooFar.BitRate, "0");
  EXPECT_EQ(tooFar.SampleRate, "0");
  EXPECT_EQ(tooFar.ChannelMode, "");
  EXPECT_EQ(tooFar.Encoding, " ");
  EXPECT_EQ(tooFar.Duration, "kept");
}

TEST_F(MpegStreamInfoTest, StrayHeaderInPaddingIsNotTheStream) {
  // FF FB 50 00 reads as a 64 kbit/s header, but no header follows it a frame later.
  std::string junk = "\xFF\xFB\x50\x00\0\0\0\0\0\0"s;
  TagInfo info = Read(junk + MpegFrames(4));
  EXPECT_EQ(info.BitRate, "128");
  EXPECT_EQ(info.ChannelMode, "立体声(Joint)");
  // A single frame that ends the file counts on its own.
  EXPECT_EQ(Read(MpegFrames(1)).BitRate, "128");
}

TEST_F(MpegStreamInfoTest, LayerOneFramesAreWholeSlots) {
  std::string frames;
  for (int i = 0; i < 5; ++i) frames += MpegFrame("\xFF\xFF\xC0\x00"sv, 416);
  TagInfo info = Read(frames + "\0\0\0\0"s);
  EXPECT_EQ(info.Encoding, "MPEG 1 Layer I");
  EXPECT_EQ(info.BitRate, "384");
  EXPECT_EQ(info.ChannelMode, "立体声");
}

TEST_F(MpegStreamInfoTest, VbrHeaders) {
  struct Case {
    std::string vbrHeader;
    std::string_view bitRate, duration;
  } cases[] = {
      {"Xing" + Be32(3) + Be32(1000) + Be32(1000000), "306", "00:26"},
      {"Info" + Be32(3) + Be32(1000) + Be32(1000000), "128", "00:26"},  // constant: the header's bit rate
      {"VBRI" + std::string(6, '\0') + Be32(1000000) + Be32(1000), "306", "00:26"},
      // Only the frame count present: the stream bytes are what lies behind the header.
      {"Xing" + Be32(1) + Be32(1537), "128", "00:40"},
      // Without a frame count, or with a count of 0, the first estimate stays.
      {"Xing" + Be32(2) + Be32(1000000), "128", "00:40"},
      {"Xing" + Be32(3) + Be32(0) + Be32(1000000), "128", "00:40"},
  };
  for (const Case& c : cases) {
    TagInfo info = Read(VbrFrame(c.vbrHeader) + MpegFrames(1536));  // 1537 frames, 40 s at 128 kbit/s
    EXPECT_EQ(info.BitRate, c.bitRate) << c.vbrHeader.substr(0, 4);
    EXPECT_EQ(info.Duration, c.duration) << c.vbrHeader.substr(0, 4);
  }
}

TEST_F(MpegStreamInfoTest, InfoFrameWrittenAtAHigherRateThanTheStream) {
  // Encoders raise the rate of the header frame of a slow stream so the header fits.
  std::string info160 = MpegFrame("\xFF\xFB\xA0\x64"s + std::string(32, '\0') + "Info" + Be32(1) + Be32(101), 522);
  TagInfo info = Read(info160 + MpegFrames(100));
  EXPECT_EQ(info.BitRate, "128");
  EXPECT_EQ(info.Duration, "00:02");  // 101 * 1152 / 44100 s
}

TEST_F(MpegStreamInfoTest, FilesWithoutAudio) {
  for (std::string content : {std::string(), std::string("\xFF"), std::string(10, '\xFF'), std::string(5000, '\0')}) {
    TagInfo info = Read(content);
    EXPECT_EQ(info.Encoding, " ");
    EXPECT_EQ(info.Duration, "kept");
  }
  TagInfo info;
  EXPECT_FALSE(ReadMpegStreamInfo(dir_ / "missing.mp3", info));
  EXPECT_FALSE(ReadMpegStreamInfo(dir_.path(), info));
  EXPECT_EQ(info.Encoding, "");
}

TEST(TagSizes, Id3v2AndId3v1Probes) {
  test::TempDir dir;
  struct Case {
    std::string_view start;
    std::uint32_t size;
  } cases[] = {
      {"ID3\x03\x00\x00\x00\x00\x02\x01"sv, 267},
      {"ID3\x03\x00\x00\x00\x01\x00\x00"sv, 16394},
      {"ID3\x03\x00\x00\x7F\x7F\x7F\x7F"sv, 268435455 + 10},
      {"ID3\x03\x00\x00\x00\x00"sv, 0},  // cut header
      {"XYZ\x03\x00\x00\x00\x00\x02\x01"sv, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Id3v2TagSize(dir.write("a.mp3", c.start)), c.size);
  EXPECT_EQ(Id3v1TagSize(dir.write("b.mp3", "x" + test::Id3v1Block("", "", "", "", "", 0))), 128u);
  EXPECT_EQ(Id3v1TagSize(dir.write("c.mp3", "TAG")), 0u);
  EXPECT_EQ(Id3v2TagSize(dir / "missing"), 0u);
}

}  // namespace
}  // namespace tavio
