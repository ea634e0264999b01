#pragma once
// Recognises MPEG audio (MP3, MP2) from a file's first bytes, so the engine
// can open such a file with the MPEG demuxer directly, past its ID3v2 tag,
// instead of letting FFmpeg try every format it knows and unpack the tag's
// pictures. Anything not recognised here is left to FFmpeg's own probing.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/ByteReader.h"

namespace tavio {

// Reads up to count bytes at offset; fewer (or none) at the end or on error.
using ReadAt = std::function<std::string(std::uint64_t offset, std::size_t count)>;

// Where the audio starts when the data begins, after an optional ID3v2 tag,
// with two consecutive MPEG audio frame headers that agree with each other;
// nothing otherwise.
std::optional<std::uint64_t> FindMpegAudioStart(const ReadAt& read);

// The length of the MPEG audio frame whose 4-byte header is given, or 0 when
// the header is not a valid one (free-format frames count as invalid).
std::uint32_t MpegFrameLength(std::uint32_t header);

}  // namespace tavio
