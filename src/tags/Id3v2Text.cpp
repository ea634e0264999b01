/*
 * Decodes the text of ID3v2 frame content. The leading encoding byte chooses local-text, UTF-16 or
 * UTF-8 decoding. SkipId3v2String finds terminators so each layout can step over the language and
 * description fields first.
 */
#include "tags/Id3v2Text.h"

#include "base/TextCodec.h"
#include "tags/TagText.h"

namespace tavio {
namespace {

constexpr std::uint8_t kLatin1 = 0;
constexpr std::uint8_t kUtf16WithBom = 1;
constexpr std::uint8_t kUtf16BigEndian = 2;
constexpr std::uint8_t kUtf8 = 3;

bool IsWide(std::uint8_t encoding) { return encoding == kUtf16WithBom || encoding == kUtf16BigEndian; }

std::uint8_t ByteAt(Bytes bytes, std::size_t offset) { return std::to_integer<std::uint8_t>(bytes[offset]); }

// UTF-16 code units up to the first zero unit. A leading byte-order mark
// decides the order and is dropped; without one, encoding 1 is little-endian
// (what writers that omit the mark produce) and encoding 2 big-endian.
std::string DecodeUtf16(Bytes bytes, std::uint8_t encoding) {
  Utf16Order order = encoding == kUtf16BigEndian ? Utf16Order::BigEndian : Utf16Order::LittleEndian;
  // Several leading byte-order marks are all consumed, and the last one decides the order.
  while (bytes.size() >= 2) {
    std::uint8_t first = ByteAt(bytes, 0), second = ByteAt(bytes, 1);
    if (first == 0xFF && second == 0xFE) {
      order = Utf16Order::LittleEndian;
    } else if (first == 0xFE && second == 0xFF) {
      order = Utf16Order::BigEndian;
    } else {
      break;
    }
    bytes = bytes.subspan(2);
  }
  std::size_t end = 0;
  while (end + 1 < bytes.size() && (bytes[end] != std::byte{0} || bytes[end + 1] != std::byte{0})) end += 2;
  return Utf16ToUtf8(bytes.first(end), order);
}

std::string DecodeString(Bytes bytes, std::uint8_t encoding) {
  switch (encoding) {
    case kLatin1:
      return LocalTextToUtf8(UpToFirstZero(AsText(bytes)));
    case kUtf16WithBom:
    case kUtf16BigEndian:
      return DecodeUtf16(bytes, encoding);
    case kUtf8:
      return Utf8OrLocalText(UpToFirstZero(AsText(bytes)));
    default:
      return {};
  }
}

}  // namespace

std::size_t SkipId3v2String(Bytes content, std::size_t offset, std::uint8_t encoding) {
  if (IsWide(encoding)) {
    // A wide terminator must be a zero pair aligned to offset, so the zero high byte of one unit
    // followed by a zero low byte of the next does not end the string.
    for (std::size_t i = offset; i + 1 < content.size(); i += 2) {
      if (content[i] == std::byte{0} && content[i + 1] == std::byte{0}) return i + 2;
    }
    return content.size();
  }
  for (std::size_t i = offset; i < content.size(); ++i) {
    if (content[i] == std::byte{0}) return i + 1;
  }
  return content.size();
}

std::string DecodeId3v2Text(Bytes content, Id3v2TextLayout layout) {
  if (content.empty()) return {};
  std::uint8_t encoding = ByteAt(content, 0);
  if (encoding > kUtf8) return {};
  std::size_t offset = 1;
  switch (layout) {
    case Id3v2TextLayout::Plain:
      // Some writers put a stray terminator before the real text: the first
      // value that is not empty counts.
      while (offset < content.size()) {
        std::string value = DecodeString(content.subspan(offset), encoding);
        if (!value.empty()) return value;
        // Each turn moves offset past a terminator, or to content.size() when none is left, so the
        // loop always ends.
        offset = SkipId3v2String(content, offset, encoding);
      }
      return {};
    case Id3v2TextLayout::WithLanguage:
      // Skips the 3 language bytes, clamped to the end, and then the description, so only the text
      // after it is decoded.
      offset = SkipId3v2String(content, std::min<std::size_t>(content.size(), offset + 3), encoding);
      return DecodeString(content.subspan(offset), encoding);
    case Id3v2TextLayout::WithDescription:
      offset = SkipId3v2String(content, offset, encoding);
      // The frame's encoding byte only decides where the description ends.
      return DecodeString(content.subspan(offset), kLatin1);
  }
  return {};
}

Id3v2UserText DecodeId3v2UserText(Bytes content) {
  if (content.empty() || ByteAt(content, 0) > kUtf8) return {};
  const std::uint8_t encoding = ByteAt(content, 0);
  const std::size_t valueStart = SkipId3v2String(content, 1, encoding);
  // The description stops at its own terminator. When it has none, valueStart is the content end
  // and the value comes out empty.
  return {DecodeString(content.subspan(1), encoding), DecodeString(content.subspan(valueStart), encoding)};
}

}  // namespace tavio
