/*
 * Checks 4-byte MPEG audio frame headers and finds where the audio starts. FindMpegAudioStart
 * steps over an ID3v2 tag and computes the first frame's length with MpegFrameLength. It accepts
 * the position only when another valid header sits exactly that many bytes further on and shares
 * the kStreamBits fields with the first. All reads go through the caller's ReadAt, so any byte
 * source can be checked.
 */
#include "playback/MpegAudioSniffer.h"

#include <array>

namespace tavio {

namespace {
// Bit rates in kb/s by [MPEG-1?][layer 1..3][index]; index 0 (free) and 15
// (bad) are 0.
constexpr std::array<std::array<std::array<std::uint16_t, 16>, 3>, 2> kBitRates{{
    {{{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},   // MPEG-2/2.5 layer I
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},        // layer II
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}}},      // layer III
    {{{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},  // MPEG-1 layer I
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},     // layer II
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}}},    // layer III
}};
constexpr std::array<std::uint32_t, 3> kMpeg1Rates{44100, 48000, 32000};

// Version, layer and sample rate: what consecutive frames share.
constexpr std::uint32_t kStreamBits = 0xFFFE0C00;

// Read big-endian, so the first byte read lands in the top bits of the result.
std::uint32_t HeaderAt(const ReadAt& read, std::uint64_t offset) {
  const std::string bytes = read(offset, 4);
  return LoadU32BE(AsBytes(bytes), 0);
}
}  // namespace

std::uint32_t MpegFrameLength(std::uint32_t header) {
  if ((header & 0xFFE00000) != 0xFFE00000) return 0;
  const std::uint32_t version = (header >> 19) & 3;  // 0: 2.5, 2: 2, 3: 1
  const std::uint32_t layerBits = (header >> 17) & 3;  // 3: I, 2: II, 1: III
  const std::uint32_t rateIndex = (header >> 12) & 15;
  const std::uint32_t sampleIndex = (header >> 10) & 3;
  if (version == 1 || layerBits == 0 || sampleIndex == 3) return 0;
  const bool mpeg1 = version == 3;
  const std::uint32_t layer = 4 - layerBits;
  const std::uint32_t bitRate = kBitRates[mpeg1][layer - 1][rateIndex] * 1000u;
  // Rates halve for MPEG 2 and quarter for MPEG 2.5: rate index 0 gives 44100, 22050 or 11025 Hz.
  const std::uint32_t sampleRate = kMpeg1Rates[sampleIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
  const std::uint32_t padding = (header >> 9) & 1;
  if (bitRate == 0) return 0;
  if (layer == 1) return (12 * bitRate / sampleRate + padding) * 4;
  // Layer III outside MPEG 1 carries half as many samples per frame, so half the bytes. MPEG 1
  // layer III at 128 kb/s and 44100 Hz gives 144 * 128000 / 44100 = 417 bytes, or 418 when padded.
  const std::uint32_t factor = layer == 3 && !mpeg1 ? 72 : 144;
  return factor * bitRate / sampleRate + padding;
}

std::optional<std::uint64_t> FindMpegAudioStart(const ReadAt& read) {
  const std::string head = read(0, 10);
  ByteReader tag(head);
  std::uint64_t audioStart = 0;
  if (tag.readText(3) == "ID3") {
    tag.skip(2);  // version
    const std::uint8_t flags = tag.readU8();
    const std::uint32_t size = tag.readSyncsafe32();
    // Fewer than 10 bytes read means there is no complete tag header to trust.
    if (tag.isShort()) return std::nullopt;
    // The stated size leaves out the 10-byte tag header and the optional 10-byte footer, so both
    // are added.
    audioStart = 10 + std::uint64_t{size} + ((flags & 0x10) ? 10 : 0);  // footer
  }
  const std::uint32_t first = HeaderAt(read, audioStart);
  const std::uint32_t length = MpegFrameLength(first);
  if (length == 0) return std::nullopt;
  const std::uint32_t second = HeaderAt(read, audioStart + length);
  if (MpegFrameLength(second) == 0 || (first & kStreamBits) != (second & kStreamBits)) return std::nullopt;
  return audioStart;
}

}  // namespace tavio
