#include "tags/Id3v2Reader.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/ByteReader.h"
#include "tags/Id3v2Text.h"
#include "tags/ReplayGainText.h"

namespace tavio {
namespace {

constexpr std::size_t kTagHeaderBytes = 10;
constexpr std::uint32_t kMaxTagBytes = 64u << 20;
constexpr std::uint8_t kTagUnsynchronised = 0x80;
constexpr std::uint8_t kTagExtendedHeader = 0x40;

enum class FrameKind { Text, Comment, Url, Picture };

struct FrameRule {
  std::string_view id;     // versions 2.3 and 2.4
  std::string_view id22;   // version 2.2
  std::string TagInfo::*field;
  FrameKind kind;
};

constexpr std::array kFrameRules{
    FrameRule{"TIT2", "TT2", &TagInfo::Title, FrameKind::Text},
    FrameRule{"TPE1", "TP1", &TagInfo::Artist, FrameKind::Text},
    FrameRule{"TALB", "TAL", &TagInfo::Album, FrameKind::Text},
    FrameRule{"COMM", "COM", &TagInfo::Comment, FrameKind::Comment},
    FrameRule{"TRCK", "TRK", &TagInfo::Track, FrameKind::Text},
    FrameRule{"TYER", "TYE", &TagInfo::Year, FrameKind::Text},
    FrameRule{"TCOM", "TCM", &TagInfo::Composer, FrameKind::Text},
    FrameRule{"TENC", "TEN", &TagInfo::Encoding, FrameKind::Text},
    FrameRule{"TCOP", "TCR", &TagInfo::Copyright, FrameKind::Text},
    FrameRule{"WXXX", "WXX", &TagInfo::Url, FrameKind::Url},
    FrameRule{"TCON", "TCO", &TagInfo::Genre, FrameKind::Text},
    FrameRule{"USLT", "ULT", &TagInfo::Lyrics, FrameKind::Comment},
    FrameRule{"APIC", "PIC", nullptr, FrameKind::Picture},
};

// The frame layout of a tag version: 2.2 has 3-letter ids and 3-byte sizes,
// later versions 4-letter ids, 4-byte sizes and two flag bytes.
struct Layout {
  bool isV22() const { return major < 3; }
  std::size_t idBytes() const { return isV22() ? 3 : 4; }
  std::size_t headerBytes() const { return isV22() ? 6 : 10; }
  std::uint8_t major = 0;
};

// Unsynchronisation put a zero byte behind every FF that could be read as an
// MPEG sync; taking those zero bytes out restores the data.
std::string Resynchronise(Bytes bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out.push_back(static_cast<char>(bytes[i]));
    if (bytes[i] == std::byte{0xFF} && i + 1 < bytes.size() && bytes[i + 1] == std::byte{0}) ++i;
  }
  return out;
}

bool IsFrameIdByte(std::byte b) {
  auto c = std::to_integer<unsigned char>(b);
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether a frame ending at offset next is followed by what may follow a
// frame: the tag end, padding or another frame header.
bool IsFrameBoundary(Bytes body, std::uint64_t next) {
  if (next == body.size()) return true;
  if (next > body.size()) return false;
  if (body[next] == std::byte{0}) return true;
  Bytes id = SubBytes(body, next, 4);
  return id.size() == 4 && std::all_of(id.begin(), id.end(), IsFrameIdByte);
}

// Version 2.4 frame sizes are syncsafe. Some writers stored plain sizes
// anyway; when the syncsafe size leads nowhere and the plain one leads to the
// next frame, the frame was written by one of them.
std::uint32_t V24FrameSize(Bytes body, std::size_t framePos) {
  Bytes raw = SubBytes(body, framePos + 4, 4);
  std::uint32_t plain = LoadU32BE(raw, 0);
  if (std::any_of(raw.begin(), raw.end(), [](std::byte b) { return (b & std::byte{0x80}) != std::byte{0}; })) {
    return plain;  // not a syncsafe number at all
  }
  std::uint32_t syncsafe = ByteReader(raw).readSyncsafe32();
  std::uint64_t contentStart = framePos + 10;
  if (!IsFrameBoundary(body, contentStart + syncsafe) && IsFrameBoundary(body, contentStart + plain)) return plain;
  return syncsafe;
}

std::uint32_t FrameSize(Bytes body, std::size_t framePos, const Layout& layout) {
  if (layout.isV22()) {
    ByteReader reader(SubBytes(body, framePos + 3, 3));
    return reader.readU24BE();
  }
  if (layout.major >= 4) return V24FrameSize(body, framePos);
  return LoadU32BE(body, framePos + 4);
}

// The content a frame's flags describe, or nothing for a frame that cannot be
// read without decompressing or decrypting it. scratch holds resynchronised bytes.
std::optional<Bytes> FrameContent(Bytes raw, std::uint8_t formatFlags, const Layout& layout, bool tagUnsynchronised,
                                  std::string& scratch) {
  if (layout.isV22()) return raw;
  ByteReader reader(raw);
  if (layout.major == 3) {
    if (formatFlags & 0xC0) return std::nullopt;  // compressed or encrypted
    if (formatFlags & 0x20) reader.skip(1);       // group id
    return reader.rest();
  }
  if (formatFlags & 0x0C) return std::nullopt;  // compressed or encrypted
  if (formatFlags & 0x40) reader.skip(1);       // group id
  if (formatFlags & 0x01) reader.skip(4);       // data length indicator
  if ((formatFlags & 0x02) || tagUnsynchronised) {
    scratch = Resynchronise(reader.rest());
    return AsBytes(scratch);
  }
  return reader.rest();
}

std::vector<std::byte> PictureBytes(Bytes content, const Layout& layout) {
  if (content.empty()) return {};
  auto encoding = std::to_integer<std::uint8_t>(content[0]);
  // APIC names a MIME type ending with a zero byte; PIC a 3-letter image format.
  std::size_t offset = layout.isV22() ? 4 : SkipId3v2String(content, 1, 0);
  offset = std::min(offset + 1, content.size());  // picture type
  offset = SkipId3v2String(content, offset, encoding);  // description
  Bytes picture = content.subspan(offset);
  return {picture.begin(), picture.end()};
}

const FrameRule* FindRule(std::string_view id, const Layout& layout) {
  for (const FrameRule& rule : kFrameRules) {
    if (id == (layout.isV22() ? rule.id22 : rule.id)) return &rule;
  }
  return nullptr;
}

void ApplyFrame(const FrameRule& rule, Bytes content, const Layout& layout, TagInfo& info) {
  switch (rule.kind) {
    case FrameKind::Text:
      info.*rule.field = DecodeId3v2Text(content);
      break;
    case FrameKind::Comment:
      info.*rule.field = DecodeId3v2Text(content, Id3v2TextLayout::WithLanguage);
      break;
    case FrameKind::Url:
      info.*rule.field = DecodeId3v2Text(content, Id3v2TextLayout::WithDescription);
      break;
    case FrameKind::Picture:
      info.Picture = PictureBytes(content, layout);
      break;
  }
}

// Where the frames start: behind the extended header when there is one.
std::size_t FirstFramePos(Bytes body, std::uint8_t major, std::uint8_t tagFlags) {
  if (major < 3 || !(tagFlags & kTagExtendedHeader)) return 0;
  ByteReader reader(body);
  // Version 2.3 counts the bytes behind the size field; 2.4 the whole header, syncsafe.
  return major == 3 ? std::uint64_t{4} + reader.readU32BE() : reader.readSyncsafe32();
}

}  // namespace

bool ReadId3v2(const SongFile& file, TagInfo& info) {
  std::string header = file.read(0, kTagHeaderBytes);
  if (!header.starts_with("ID3")) return false;
  if (header.size() < kTagHeaderBytes) return true;
  ByteReader headerReader(header);
  headerReader.skip(3);
  Layout layout{headerReader.readU8()};
  headerReader.skip(1);  // revision
  std::uint8_t tagFlags = headerReader.readU8();
  // A tag may declare up to 256 MiB; the frames a player shows fit far
  // inside the first 64 MiB, and reading more only costs memory and time.
  std::string tag = file.read(kTagHeaderBytes, std::min(headerReader.readSyncsafe32(), kMaxTagBytes));

  // Versions 2.2 and 2.3 unsynchronise the whole tag; 2.4 marks each frame.
  bool unsynchronised = tagFlags & kTagUnsynchronised;
  if (unsynchronised && layout.major < 4) tag = Resynchronise(AsBytes(tag));
  Bytes body = AsBytes(tag);

  std::optional<std::string> recordingTime;
  bool hasYear = false;
  std::string scratch;
  std::uint64_t pos = FirstFramePos(body, layout.major, tagFlags);
  while (pos + layout.headerBytes() <= body.size()) {
    if (body[pos] == std::byte{0}) break;  // padding
    std::string_view id = AsText(body.subspan(pos, layout.idBytes()));
    id = id.substr(0, id.find('\0'));
    std::uint32_t size = FrameSize(body, pos, layout);
    std::uint64_t contentPos = pos + layout.headerBytes();
    if (size > body.size() - contentPos) break;  // runs past the tag end: never read audio as frames
    pos = contentPos + size;
    if (size == 0) continue;

    auto formatFlags = layout.isV22() ? std::uint8_t{0} : std::to_integer<std::uint8_t>(body[contentPos - 1]);
    std::optional<Bytes> content =
        FrameContent(body.subspan(contentPos, size), formatFlags, layout, unsynchronised, scratch);
    if (!content) continue;
    if (const FrameRule* rule = FindRule(id, layout)) {
      ApplyFrame(*rule, *content, layout, info);
      hasYear = hasYear || rule->field == &TagInfo::Year;
    } else if (layout.major >= 4 && id == "TDRC") {
      recordingTime = DecodeId3v2Text(*content);  // the recording time replaced TYER in 2.4
    } else if (id == (layout.isV22() ? "TXX" : "TXXX")) {
      const Id3v2UserText text = DecodeId3v2UserText(*content);
      ReadReplayGainItem(text.description, text.value, info.ReplayGain);
    }
  }
  if (recordingTime && !hasYear) info.Year = *recordingTime;
  return true;
}

bool ReadId3v2(const std::filesystem::path& path, TagInfo& info) {
  auto file = SongFile::Open(path);
  return file && ReadId3v2(*file, info);
}

}  // namespace tavio
