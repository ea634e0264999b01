// Recognising MPEG audio from its first bytes.

#include "playback/MpegAudioSniffer.h"

#include <gtest/gtest.h>

namespace tavio {
namespace {

// MPEG-1 layer III, 128 kb/s, 44.1 kHz, no padding: 417-byte frames.
const std::string kFrame = std::string("\xFF\xFB\x90\x00", 4) + std::string(413, '\0');

ReadAt Reader(const std::string& data) {
  return [data](std::uint64_t offset, std::size_t count) {
    return offset < data.size() ? data.substr(offset, count) : std::string();
  };
}

std::string Id3v2Header(std::uint32_t size, std::uint8_t flags = 0) {
  std::string header = "ID3\x03";
  header += '\0';
  header += static_cast<char>(flags);
  for (int shift = 21; shift >= 0; shift -= 7) header += static_cast<char>((size >> shift) & 0x7F);
  return header;
}

TEST(MpegAudioSniffer, FrameLengthsFollowTheHeader) {
  struct Case {
    std::uint32_t header;
    std::uint32_t length;
  };
  for (const Case& c : {Case{0xFFFB9000, 417},   // MPEG-1 layer III 128 kb/s 44.1 kHz
                        Case{0xFFFB9200, 418},   // the same, padded
                        Case{0xFFF39000, 261},   // MPEG-2 layer III 80 kb/s 22.05 kHz: 72 * 80000 / 22050
                        Case{0xFFFD9000, 522},   // MPEG-1 layer II 160 kb/s: 144 * 160000 / 44100
                        Case{0xFFFF9000, 312},   // MPEG-1 layer I 288 kb/s: (12 * 288000 / 44100) * 4
                        Case{0xFFFB0000, 0},     // free format
                        Case{0xFFFBF000, 0},     // bad bit rate
                        Case{0xFFFB9C00, 0},     // reserved sample rate
                        Case{0xFFEB9000, 0},     // reserved version
                        Case{0xFFF99000, 0},     // reserved layer (ADTS AAC looks like this)
                        Case{0x00000000, 0}}) {
    EXPECT_EQ(MpegFrameLength(c.header), c.length) << std::hex << c.header;
  }
}

TEST(MpegAudioSniffer, FindsTheAudioAfterAnId3v2Tag) {
  EXPECT_EQ(FindMpegAudioStart(Reader(kFrame + kFrame)), 0u);
  EXPECT_EQ(FindMpegAudioStart(Reader(Id3v2Header(100) + std::string(100, 'x') + kFrame + kFrame)), 110u);
  // A footer adds ten bytes after the tag.
  EXPECT_EQ(FindMpegAudioStart(Reader(Id3v2Header(100, 0x10) + std::string(110, 'x') + kFrame + kFrame)), 120u);
}

TEST(MpegAudioSniffer, LeavesAnythingElseToFullProbing) {
  const std::string other = std::string("\xFF\xFB\xA0\x00", 4) + std::string(518, '\0');  // 160 kb/s
  const std::string mpeg2 = std::string("\xFF\xF3\x90\x00", 4) + std::string(257, '\0');
  for (const std::string& data : {std::string(), std::string("ID3"), Id3v2Header(100),
                                  Id3v2Header(0x0FFFFFFF) + kFrame + kFrame, kFrame,
                                  kFrame + std::string("RIFF"), kFrame + mpeg2, std::string("fLaC") + kFrame + kFrame,
                                  Id3v2Header(0) + std::string("fLaC")}) {
    EXPECT_FALSE(FindMpegAudioStart(Reader(data)).has_value()) << data.size();
  }
  // Bit rates may change from frame to frame (VBR).
  EXPECT_TRUE(FindMpegAudioStart(Reader(kFrame + other)).has_value());
}

}  // namespace
}  // namespace tavio
