/*
 * Implements the bounded cursor: seek, skip and take clamp the position to the span's end and set
 * the short flag on any overrun. Each fixed-width read goes through take and reads 0 when take
 * gives nullptr. Byte order is built by two helpers that fold bytes into a 64-bit value, which the
 * readers then narrow. SubBytes and the LoadU32 functions apply the same bounds to a span without
 * a cursor.
 */
#include "base/ByteReader.h"

#include <algorithm>

namespace tavio {

void ByteReader::seek(std::size_t offset) {
  // Seeking to exactly size() is allowed and not short; only an offset beyond it marks the reader.
  if (offset > data_.size()) short_ = true;
  pos_ = std::min(offset, data_.size());
}

void ByteReader::skip(std::size_t count) {
  if (count > remaining()) {
    short_ = true;
    pos_ = data_.size();
  } else {
    pos_ += count;
  }
}

// All or nothing: a read that does not fit still consumes the rest of the span but yields no
// bytes, unlike readBytes, which returns the cut part.
const std::byte* ByteReader::take(std::size_t count) {
  if (count > remaining()) {
    short_ = true;
    pos_ = data_.size();
    return nullptr;
  }
  const std::byte* p = data_.data() + pos_;
  pos_ += count;
  return p;
}

namespace {
std::uint64_t LittleEndian(const std::byte* p, int count) {
  std::uint64_t value = 0;
  // Walks from the last byte to the first so that p[0] ends up lowest: bytes 01 02 give 0x0201.
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | std::to_integer<std::uint8_t>(p[i]);
  return value;
}
std::uint64_t BigEndian(const std::byte* p, int count) {
  std::uint64_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | std::to_integer<std::uint8_t>(p[i]);
  return value;
}
}  // namespace

std::uint8_t ByteReader::readU8() {
  const std::byte* p = take(1);
  return p ? std::to_integer<std::uint8_t>(*p) : 0;
}
std::uint16_t ByteReader::readU16LE() {
  const std::byte* p = take(2);
  return p ? static_cast<std::uint16_t>(LittleEndian(p, 2)) : 0;
}
std::uint16_t ByteReader::readU16BE() {
  const std::byte* p = take(2);
  return p ? static_cast<std::uint16_t>(BigEndian(p, 2)) : 0;
}
std::uint32_t ByteReader::readU24BE() {
  const std::byte* p = take(3);
  return p ? static_cast<std::uint32_t>(BigEndian(p, 3)) : 0;
}
std::uint32_t ByteReader::readU32LE() {
  const std::byte* p = take(4);
  return p ? static_cast<std::uint32_t>(LittleEndian(p, 4)) : 0;
}
std::uint32_t ByteReader::readU32BE() {
  const std::byte* p = take(4);
  return p ? static_cast<std::uint32_t>(BigEndian(p, 4)) : 0;
}
std::uint64_t ByteReader::readU64LE() {
  const std::byte* p = take(8);
  return p ? LittleEndian(p, 8) : 0;
}
std::uint32_t ByteReader::readSyncsafe32() {
  const std::byte* p = take(4);
  if (!p) return 0;
  std::uint32_t value = 0;
  // Each byte adds seven bits: bytes 00 00 02 01 give 2 << 7 | 1 = 257.
  for (int i = 0; i < 4; ++i) value = (value << 7) | (std::to_integer<std::uint32_t>(p[i]) & 0x7F);
  return value;
}

Bytes ByteReader::readBytes(std::size_t count) {
  if (count > remaining()) {
    short_ = true;
    count = remaining();
  }
  Bytes out = data_.subspan(pos_, count);
  pos_ += count;
  return out;
}

Bytes SubBytes(Bytes data, std::size_t offset, std::size_t count) {
  // An offset equal to the size yields an empty view; the min cuts count at the end, so size 10,
  // offset 8, count 4 gives 2 bytes.
  if (offset >= data.size()) return {};
  return data.subspan(offset, std::min(count, data.size() - offset));
}

std::uint32_t LoadU32LE(Bytes data, std::size_t offset) {
  Bytes b = SubBytes(data, offset, 4);
  // A view shorter than four bytes means the offset ran out of range.
  return b.size() == 4 ? static_cast<std::uint32_t>(LittleEndian(b.data(), 4)) : 0;
}
std::uint32_t LoadU32BE(Bytes data, std::size_t offset) {
  Bytes b = SubBytes(data, offset, 4);
  return b.size() == 4 ? static_cast<std::uint32_t>(BigEndian(b.data(), 4)) : 0;
}

}  // namespace tavio
