#pragma once
// Builders of small tag and stream fixtures as byte strings, one field at a time.

#include <cstdint>
#include <string>
#include <string_view>

namespace tavio::test {

inline std::string Le16(std::uint16_t v) { return {char(v & 0xFF), char(v >> 8)}; }
inline std::string Le32(std::uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
inline std::string Le64(std::uint64_t v) { return Le32(v & 0xFFFFFFFF) + Le32(v >> 32); }
inline std::string Be32(std::uint32_t v) { return {char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF), char(v & 0xFF)}; }
inline std::string Syncsafe(std::uint32_t v) {
  return {char(v >> 21 & 0x7F), char(v >> 14 & 0x7F), char(v >> 7 & 0x7F), char(v & 0x7F)};
}
// UTF-16LE of an ASCII or BMP text given as UTF-16 code units.
inline std::string Utf16Le(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out += Le16(c);
  return out;
}

// An ID3v2 frame; the size field is plain for 2.3, syncsafe for 2.4, 3 bytes for 2.2.
inline std::string Id3v2Frame(int major, std::string_view id, std::string_view content) {
  auto size = static_cast<std::uint32_t>(content.size());
  if (major == 2) return std::string(id) + Be32(size).substr(1) + std::string(content);
  return std::string(id) + (major == 4 ? Syncsafe(size) : Be32(size)) + std::string(2, '\0') + std::string(content);
}
// A text frame in ISO-8859-1.
inline std::string Id3v2Text(int major, std::string_view id, std::string_view text) {
  return Id3v2Frame(major, id, std::string(1, '\0') + std::string(text));
}
inline std::string Id3v2Tag(int major, std::string_view frames, std::size_t padding = 0, std::uint8_t flags = 0) {
  std::string body = std::string(frames) + std::string(padding, '\0');
  return "ID3" + std::string{char(major), 0, char(flags)} + Syncsafe(static_cast<std::uint32_t>(body.size())) + body;
}

inline std::string Padded(std::string_view text, std::size_t length) {
  std::string out(text.substr(0, length));
  out.resize(length, '\0');
  return out;
}
// An ID3v1 block; comment30 is the raw 30 bytes from offset 97 (comment, zero, track for 1.1).
inline std::string Id3v1Block(std::string_view title, std::string_view artist, std::string_view album,
                              std::string_view year, std::string_view comment30, std::uint8_t genre) {
  return "TAG" + Padded(title, 30) + Padded(artist, 30) + Padded(album, 30) + Padded(year, 4) + Padded(comment30, 30) +
         std::string(1, char(genre));
}
inline std::string Id3v11Comment(std::string_view comment, std::uint8_t track) {
  return Padded(comment, 28) + std::string{'\0', char(track)};
}

inline std::string ApeItem(std::string_view key, std::string_view value, std::uint32_t flags = 0) {
  return Le32(static_cast<std::uint32_t>(value.size())) + Le32(flags) + std::string(key) + '\0' + std::string(value);
}
// Items followed by the APEv2 footer.
inline std::string ApeTag(std::string_view items, std::uint32_t itemCount = 0) {
  return std::string(items) + "APETAGEX" + Le32(2000) + Le32(static_cast<std::uint32_t>(items.size() + 32)) +
         Le32(itemCount) + Le32(0) + std::string(8, '\0');
}

// The Monkey's Audio descriptor and header of version 3.98 and later.
inline std::string NewMacHeader(std::uint16_t version, std::uint32_t blocksPerFrame, std::uint32_t finalBlocks,
                                std::uint32_t totalFrames, std::uint16_t bits, std::uint16_t channels,
                                std::uint32_t rate) {
  return "MAC " + Le16(version) + std::string(46, '\0') + Le16(2000) + Le16(0) + Le32(blocksPerFrame) +
         Le32(finalBlocks) + Le32(totalFrames) + Le16(bits) + Le16(channels) + Le32(rate);
}

// An MPEG audio frame: the four header bytes, then zero bytes up to length.
inline std::string MpegFrame(std::string_view header, std::size_t length) {
  std::string frame(header);
  frame.resize(length, '\0');
  return frame;
}
// MPEG 1 Layer III, 128 kbit/s, 44100 Hz, joint stereo: 417 bytes without padding.
constexpr std::string_view kMpeg1Layer3Header = "\xFF\xFB\x90\x64";
constexpr std::size_t kMpeg1Layer3Length = 417;
inline std::string MpegFrames(std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += MpegFrame(kMpeg1Layer3Header, kMpeg1Layer3Length);
  return out;
}

}  // namespace tavio::test
