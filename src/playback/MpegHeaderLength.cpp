#include "playback/MpegHeaderLength.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "base/ByteReader.h"

namespace tavio {
namespace {

// Where the Xing or Info header starts behind the 4-byte frame header: after
// the side information, by [MPEG 2 or 2.5][mono].
constexpr std::array<std::array<std::size_t, 2>, 2> kXingOffsets{{{32, 17}, {17, 9}}};
constexpr std::uint32_t kXingFrames = 1, kXingBytes = 2, kXingToc = 4, kXingQuality = 8;
constexpr std::size_t kXingTocBytes = 100;
// Decoding always drops this many samples ahead of the encoder's own delay.
constexpr std::int64_t kDecoderDelay = 528 + 1;
// The header frame is read in one piece: the largest Layer III frame
// (MPEG 1, 320 kb/s at 32 kHz, padded) is 1441 bytes.
constexpr std::size_t kHeaderFrameBytes = 1441;

constexpr std::array<int, 3> kMpeg1Rates{44100, 48000, 32000};

}  // namespace

std::optional<MpegHeaderLength> ReadMpegHeaderLength(const ReadAt& read, std::uint64_t fileSize) {
  const std::optional<std::uint64_t> start = FindMpegAudioStart(read);
  if (!start) return std::nullopt;
  const std::string frame = read(*start, kHeaderFrameBytes);
  ByteReader reader(frame);
  const std::uint32_t header = reader.readU32BE();
  const std::uint32_t version = (header >> 19) & 3;  // 0: 2.5, 2: 2, 3: 1
  const std::uint32_t layerBits = (header >> 17) & 3;  // 1: Layer III
  if (layerBits != 1) return std::nullopt;
  const bool lowRate = version != 3;
  const bool mono = ((header >> 6) & 3) == 3;
  const int sampleRate = kMpeg1Rates[(header >> 10) & 3] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
  const std::int64_t samplesPerFrame = lowRate ? 576 : 1152;

  reader.skip(kXingOffsets[lowRate][mono]);
  const std::string_view magic = reader.readText(4);
  if (magic != "Xing" && magic != "Info") return std::nullopt;
  const std::uint32_t flags = reader.readU32BE();
  if (!(flags & kXingFrames)) return std::nullopt;
  const std::uint32_t frames = reader.readU32BE();
  std::optional<std::uint32_t> streamBytes;
  if (flags & kXingBytes) streamBytes = reader.readU32BE();
  if (flags & kXingToc) reader.skip(kXingTocBytes);
  if (flags & kXingQuality) reader.skip(4);
  const std::string_view encoder = reader.readText(4);
  if (encoder != "LAME" && encoder != "Lavf" && encoder != "Lavc") return std::nullopt;
  reader.skip(21 - 4);  // the rest of the version text, revision, filter and bit-rate fields
  const std::uint32_t delays = reader.readU24BE();
  if (reader.isShort() || frames == 0) return std::nullopt;

  // A stated byte count far from what the file holds (a file that was cut or
  // had more appended) makes the demuxer estimate the length in its own way.
  if (streamBytes) {
    const std::uint64_t audio = fileSize - *start;
    const std::uint64_t smaller = std::min<std::uint64_t>(audio, *streamBytes);
    const std::uint64_t larger = std::max<std::uint64_t>(audio, *streamBytes);
    if (larger - smaller > smaller / 32) return std::nullopt;
  }
  const std::int64_t length = frames * samplesPerFrame - (std::int64_t{delays >> 12} + kDecoderDelay);
  if (length <= 0) return std::nullopt;
  return MpegHeaderLength{length, sampleRate};
}

std::optional<MpegHeaderLength> ReadMpegHeaderLength(const std::string& path) {
  // Non-blocking, so a FIFO never makes the caller wait for a writer.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return std::nullopt;
  struct stat status {};
  std::optional<MpegHeaderLength> length;
  if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
    const auto read = [descriptor](std::uint64_t offset, std::size_t count) {
      std::string bytes(count, '\0');
      const ssize_t got = ::pread(descriptor, bytes.data(), count, static_cast<off_t>(offset));
      bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
      return bytes;
    };
    length = ReadMpegHeaderLength(read, static_cast<std::uint64_t>(status.st_size));
  }
  ::close(descriptor);
  return length;
}

}  // namespace tavio
