/*
 * Writes a 32-bit IEEE float WAV file. The constructor writes a header with zero sizes, Append
 * streams raw samples after it and counts frames, and Finish rewrites the header at offset 0 with
 * the final sizes before committing. Header builds the same 58 bytes both times, so the rewrite
 * overlays the placeholder exactly. Finish must come after the last Append.
 */
#include "tool/FloatWavFile.h"

#include <bit>
#include <limits>
#include <string>

namespace tavio::tool {

namespace {
constexpr std::uint16_t kIeeeFloatFormat = 3;
constexpr std::uint32_t kHeaderBytes = 58;  // RIFF, fmt (18), fact, data headers

// Least significant byte first, as RIFF fields are stored.
void PutLe(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}
}  // namespace

FloatWavFile::FloatWavFile(const std::filesystem::path& path, int sampleRate, int channels)
    : file_(path), sampleRate_(sampleRate), channels_(channels) {
  file_.Append(Header());  // the sizes follow in Finish
}

void FloatWavFile::Append(std::span<const float> samples) {
  // Samples are copied byte for byte, which matches the file's little-endian IEEE floats only on
  // such a host; other builds fail to compile.
  static_assert(std::numeric_limits<float>::is_iec559 && std::endian::native == std::endian::little);
  file_.Append({reinterpret_cast<const char*>(samples.data()), samples.size_bytes()});
  // A trailing partial frame is not counted: 5 stereo samples add 2 frames.
  frames_ += samples.size() / static_cast<std::size_t>(channels_);
}

std::string FloatWavFile::Header() const {
  const std::uint64_t dataBytes = frames_ * static_cast<std::uint64_t>(channels_) * sizeof(float);
  std::string header;
  header += "RIFF";
  // The RIFF size counts everything after its own id and size field, hence the 8 subtracted.
  PutLe(header, dataBytes + kHeaderBytes - 8, 4);
  header += "WAVEfmt ";
  PutLe(header, 18, 4);
  PutLe(header, kIeeeFloatFormat, 2);
  PutLe(header, static_cast<std::uint64_t>(channels_), 2);
  PutLe(header, static_cast<std::uint64_t>(sampleRate_), 4);
  // Byte rate, e.g. 44100 Hz stereo gives 44100*2*4 = 352800; block align below is 8.
  PutLe(header, static_cast<std::uint64_t>(sampleRate_) * static_cast<std::uint64_t>(channels_) * sizeof(float), 4);
  PutLe(header, static_cast<std::uint64_t>(channels_) * sizeof(float), 2);
  PutLe(header, 32, 2);
  PutLe(header, 0, 2);  // no extension
  header += "fact";
  PutLe(header, 4, 4);
  PutLe(header, frames_, 4);
  header += "data";
  PutLe(header, dataBytes, 4);
  return header;
}

bool FloatWavFile::Finish() {
  const std::uint64_t dataBytes = frames_ * static_cast<std::uint64_t>(channels_) * sizeof(float);
  // Every size field is 32-bit, so a RIFF size that would overflow returns false before Commit.
  if (dataBytes + kHeaderBytes > std::numeric_limits<std::uint32_t>::max()) return false;
  file_.WriteAt(0, Header());
  return file_.Commit();
}

}  // namespace tavio::tool
