#pragma once
// Stream information of an MP3 file: MPEG version and layer, bit rate, sample
// rate, channel mode and play time, from the first audio frame behind the
// ID3v2 tag and its Xing, Info or VBRI header.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "base/ByteReader.h"
#include "tags/SongFile.h"
#include "tags/TagInfo.h"

namespace tavio {

// A decoded MPEG audio frame header.
struct MpegFrameHeader {
  int version = 0;  // raw bits: 0 MPEG 2.5, 2 MPEG 2, 3 MPEG 1
  int layer = 0;    // raw bits: 1 Layer III, 2 Layer II, 3 Layer I
  int bitRateKbps = 0;
  int sampleRate = 0;
  int channelMode = 0;  // 0 stereo, 1 joint stereo, 2 dual channel, 3 mono
  bool padded = false;

  // Bytes of the whole frame, header included.
  std::uint32_t frameLength() const;
  // Samples of one frame divided by 8, which turns bit rate into frame bytes.
  int coefficient() const;
  // The padding bytes counted in the Xing bit-rate rule: 4 for Layer I, else 1.
  int paddingBytes() const;
};

// The header in four bytes, or nothing when they are not a usable frame header
// (no sync, a reserved version or layer, a free or bad bit rate, a reserved
// sample rate or emphasis).
std::optional<MpegFrameHeader> ParseMpegFrameHeader(Bytes fourBytes);

// Writes Encoding, BitRate, SampleRate, ChannelMode and, when a frame was
// found, Duration. Returns false, writing nothing, when the file cannot be
// read; true otherwise, also when no frame was found (BitRate and SampleRate
// "0", ChannelMode empty, Encoding " ").
bool ReadMpegStreamInfo(const SongFile& file, TagInfo& info);
bool ReadMpegStreamInfo(const std::filesystem::path& path, TagInfo& info);

}  // namespace tavio
