#pragma once
// A cursor over a span of bytes for parsing file formats. No read ever leaves
// the span: a read that would run past the end returns what it can (integers
// read as 0, byte ranges are cut at the end), moves the cursor to the end and
// marks the reader as short. Parsers check short() where a cut read matters.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tavio {

using Bytes = std::span<const std::byte>;

inline Bytes AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::byte*>(text.data()), text.size()};
}
inline std::string_view AsText(Bytes bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

class ByteReader {
 public:
  explicit ByteReader(Bytes data) : data_(data) {}
  explicit ByteReader(std::string_view data) : data_(AsBytes(data)) {}

  std::size_t size() const { return data_.size(); }
  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return data_.size() - pos_; }
  bool atEnd() const { return pos_ >= data_.size(); }
  // True once any read or skip asked for more bytes than were left.
  bool isShort() const { return short_; }

  // Moves to an absolute offset; an offset past the end clamps to the end.
  void seek(std::size_t offset);
  void skip(std::size_t count);

  std::uint8_t readU8();
  std::uint16_t readU16LE();
  std::uint16_t readU16BE();
  std::uint32_t readU24BE();
  std::uint32_t readU32LE();
  std::uint32_t readU32BE();
  std::uint64_t readU64LE();
  // Four bytes of seven bits each (ID3v2 sizes); high bits are ignored.
  std::uint32_t readSyncsafe32();
  // The next count bytes, or fewer when the span ends first.
  Bytes readBytes(std::size_t count);
  std::string_view readText(std::size_t count) { return AsText(readBytes(count)); }
  // Everything from the cursor to the end.
  Bytes rest() const { return data_.subspan(pos_); }

 private:
  // Returns a pointer to count readable bytes, or nullptr after marking short.
  const std::byte* take(std::size_t count);

  Bytes data_;
  std::size_t pos_ = 0;
  bool short_ = false;
};

// Bounded views that never run outside their input.
Bytes SubBytes(Bytes data, std::size_t offset, std::size_t count);
std::uint32_t LoadU32LE(Bytes data, std::size_t offset);  // 0 when out of range
std::uint32_t LoadU32BE(Bytes data, std::size_t offset);  // 0 when out of range

}  // namespace tavio
