#include "tags/MpegStreamInfo.h"

#include <array>
#include <cmath>
#include <string>

#include "base/ByteReader.h"
#include "tags/TagSizes.h"

namespace tavio {
namespace {

constexpr int kVersion1 = 3;
constexpr int kLayer1 = 3;
constexpr int kLayer3 = 1;

// Bit rates in kbit/s by bit-rate index: MPEG 1 by layer, then the rows MPEG 2
// and 2.5 share (ISO/IEC 11172-3 and 13818-3).
constexpr std::array<std::array<int, 15>, 5> kBitRates{{
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG 1 Layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG 1 Layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG 1 Layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG 2 Layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG 2 Layers II and III
}};

// Sample rates by version bits (1 is reserved) and sample-rate index.
constexpr std::array<std::array<int, 3>, 4> kSampleRates{{
    {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}}};

constexpr std::array<std::string_view, 4> kVersionTexts{"MPEG 2.5", "MPEG ?", "MPEG 2", "MPEG 1"};
constexpr std::array<std::string_view, 4> kLayerTexts{"Layer ?", "Layer III", "Layer II", "Layer I"};
constexpr std::array<std::string_view, 4> kChannelModeTexts{"立体声", "立体声(Joint)", "双通道", "单声道"};

// The largest frame any header describes (MPEG 2.5 Layer II, 160 kbit/s, 8000 Hz, padded).
constexpr std::size_t kMaxFrameLength = 2881;
// Positions behind the ID3v2 tag where the first frame may start.
constexpr std::size_t kSearchPositions = 2048;
// Everything the search looks at: candidates, the header one frame further and the VBR header.
constexpr std::size_t kWindowBytes = kSearchPositions + kMaxFrameLength + 16;

int BitRateRow(int version, int layer) {
  if (version == kVersion1) return 3 - layer;  // Layer I, II, III -> rows 0, 1, 2
  return layer == kLayer1 ? 3 : 4;
}

bool SameStream(const MpegFrameHeader& a, const MpegFrameHeader& b) {
  return a.version == b.version && a.layer == b.layer && a.sampleRate == b.sampleRate;
}

struct VbrCounts {
  std::optional<std::uint32_t> frames;
  std::optional<std::uint32_t> bytes;
  // "Info" is the Xing header of a constant bit-rate stream: every audio frame
  // has the same bit rate, while the counts (which include or leave out the
  // header frame by writer) would average it off by a kbit/s or two.
  bool constantBitRate = false;
};

// The frame and byte counts of a Xing, Info or VBRI header that starts within
// one frame length behind the frame header at headerPos.
std::optional<VbrCounts> FindVbrHeader(Bytes window, std::size_t headerPos, std::uint32_t frameLength) {
  for (std::size_t pos = headerPos + 4; pos < headerPos + 4 + frameLength; ++pos) {
    std::string_view magic = AsText(SubBytes(window, pos, 4));
    if (magic == "Xing" || magic == "Info") {
      // Flags say which of the optional fields are present: 1 frames, 2 bytes.
      ByteReader reader(SubBytes(window, pos + 4, 12));
      std::uint32_t flags = reader.readU32BE();
      VbrCounts counts;
      counts.constantBitRate = magic == "Info";
      if (flags & 1) counts.frames = reader.readU32BE();
      if (flags & 2) counts.bytes = reader.readU32BE();
      return counts;
    }
    if (magic == "VBRI") {
      ByteReader reader(SubBytes(window, pos + 4, 14));
      reader.skip(6);  // version, delay, quality
      VbrCounts counts;
      counts.bytes = reader.readU32BE();
      counts.frames = reader.readU32BE();
      return counts;
    }
  }
  return std::nullopt;
}

}  // namespace

std::uint32_t MpegFrameHeader::frameLength() const {
  if (layer == kLayer1) return (12 * bitRateKbps * 1000 / sampleRate + (padded ? 1 : 0)) * 4;
  return static_cast<std::uint32_t>(coefficient() * bitRateKbps * 1000 / sampleRate + (padded ? 1 : 0));
}

int MpegFrameHeader::coefficient() const {
  if (layer == kLayer1) return 48;
  return layer == kLayer3 && version != kVersion1 ? 72 : 144;
}

int MpegFrameHeader::paddingBytes() const { return layer == kLayer1 ? 4 : 1; }

std::optional<MpegFrameHeader> ParseMpegFrameHeader(Bytes fourBytes) {
  if (fourBytes.size() < 4) return std::nullopt;
  auto b1 = std::to_integer<int>(fourBytes[0]), b2 = std::to_integer<int>(fourBytes[1]);
  auto b3 = std::to_integer<int>(fourBytes[2]), b4 = std::to_integer<int>(fourBytes[3]);
  MpegFrameHeader header;
  header.version = (b2 >> 3) & 3;
  header.layer = (b2 >> 1) & 3;
  int bitRateIndex = b3 >> 4;
  int sampleRateIndex = (b3 >> 2) & 3;
  if (b1 != 0xFF || (b2 & 0xE0) != 0xE0 || header.version == 1 || header.layer == 0 || bitRateIndex == 0 ||
      bitRateIndex == 15 || sampleRateIndex == 3 || (b4 & 3) == 2) {
    return std::nullopt;
  }
  header.bitRateKbps = kBitRates[BitRateRow(header.version, header.layer)][bitRateIndex];
  header.sampleRate = kSampleRates[header.version][sampleRateIndex];
  header.padded = (b3 >> 1) & 1;
  header.channelMode = b4 >> 6;
  return header;
}

bool ReadMpegStreamInfo(const SongFile& file, TagInfo& info) {
  std::uint64_t tagStart = Id3v2TagSize(file);
  std::uint64_t audioEnd = file.size() - Id3v1TagSize(file);
  std::string window = file.read(tagStart, kWindowBytes);
  Bytes bytes = AsBytes(window);

  // A frame header counts only when the next one follows a frame length
  // later (or the frame ends the audio), so a stray FF Ex in padding or junk
  // is not taken for the stream.
  std::optional<MpegFrameHeader> found, second;
  std::size_t headerPos = 0;
  for (std::size_t pos = 0; pos < kSearchPositions && tagStart + pos < file.size(); ++pos) {
    auto candidate = ParseMpegFrameHeader(SubBytes(bytes, pos, 4));
    if (!candidate) continue;
    std::uint64_t next = pos + candidate->frameLength();
    auto following = ParseMpegFrameHeader(SubBytes(bytes, next, 4));
    if (tagStart + next >= audioEnd || (following && SameStream(*candidate, *following))) {
      found = candidate;
      second = following;
      headerPos = pos;
      break;
    }
  }

  int bitRate = 0, sampleRate = 0;
  std::string_view version, layer, channelMode;
  if (found) {
    bitRate = found->bitRateKbps;
    sampleRate = found->sampleRate;
    version = kVersionTexts[found->version];
    layer = kLayerTexts[found->layer];
    channelMode = kChannelModeTexts[found->channelMode];
    double audioBytes = static_cast<double>(audioEnd) - static_cast<double>(tagStart + headerPos);
    info.Duration = FormatDuration(WholeSeconds(audioBytes / bitRate / 1000 * 8));

    auto vbr = FindVbrHeader(bytes, headerPos, found->frameLength());
    if (vbr && vbr->frames && *vbr->frames > 0) {
      double frames = *vbr->frames;
      if (vbr->constantBitRate) {
        // The header frame itself may be written at a higher rate to hold the header.
        if (second) bitRate = second->bitRateKbps;
      } else {
        // Without a byte count the stream is what lies between this header and the end of the audio.
        double streamBytes = vbr->bytes ? *vbr->bytes : audioBytes;
        double pad = found->padded ? found->paddingBytes() : 0;
        double kbps = (streamBytes / frames - pad) * sampleRate / found->coefficient() / 1000;
        bitRate = kbps > 0 ? static_cast<int>(std::lround(std::min(kbps, 1e9))) : 0;
      }
      info.Duration = FormatDuration(WholeSeconds(frames * found->coefficient() * 8 / sampleRate));
    }
  }
  info.ChannelMode = channelMode;
  info.BitRate = std::to_string(bitRate);
  info.SampleRate = std::to_string(sampleRate);
  info.Encoding = std::string(version) + " " + std::string(layer);
  return true;
}

bool ReadMpegStreamInfo(const std::filesystem::path& path, TagInfo& info) {
  auto file = SongFile::Open(path);
  return file && ReadMpegStreamInfo(*file, info);
}

}  // namespace tavio
