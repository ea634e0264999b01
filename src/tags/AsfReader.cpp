#include "tags/AsfReader.h"

#include <array>
#include <string>

#include "base/ByteReader.h"
#include "base/TextCodec.h"
#include "tags/ReplayGainText.h"
#include "tags/TagText.h"

namespace tavio {
namespace {

using Guid = std::array<std::uint8_t, 16>;

// GUIDs in the byte order they have in the file.
constexpr Guid kHeaderObject{0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                             0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr Guid kContentDescription{0x33, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                   0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr Guid kExtendedContentDescription{0x40, 0xA4, 0xD0, 0xD2, 0x07, 0xE3, 0xD2, 0x11,
                                           0x97, 0xF0, 0x00, 0xA0, 0xC9, 0x5E, 0xA8, 0x50};
constexpr Guid kCodecList{0x40, 0x52, 0xD1, 0x86, 0x1D, 0x31, 0xD0, 0x11,
                          0xA3, 0xA4, 0x00, 0xA0, 0xC9, 0x03, 0x48, 0xF6};
constexpr Guid kFileProperties{0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                               0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};

constexpr std::size_t kObjectHeaderBytes = 24;  // GUID and 64-bit size
constexpr std::size_t kHeaderObjectBytes = 30;  // plus object count and two reserved bytes
// Headers hold text and a picture; anything larger is not read as one.
constexpr std::uint64_t kMaxHeaderBytes = std::uint64_t{64} << 20;

bool IsGuid(Bytes bytes, const Guid& guid) {
  if (bytes.size() < guid.size()) return false;
  for (std::size_t i = 0; i < guid.size(); ++i) {
    if (std::to_integer<std::uint8_t>(bytes[i]) != guid[i]) return false;
  }
  return true;
}

// A UTF-16LE string up to its first zero character.
std::string WideText(Bytes bytes) {
  std::size_t end = 0;
  while (end + 1 < bytes.size() && (bytes[end] != std::byte{0} || bytes[end + 1] != std::byte{0})) end += 2;
  return Utf16ToUtf8(bytes.first(end), Utf16Order::LittleEndian);
}

struct DescriptorRule {
  std::string_view name;
  std::string TagInfo::*field;
};

constexpr std::array kDescriptorRules{
    DescriptorRule{"WM/AlbumTitle", &TagInfo::Album}, DescriptorRule{"WM/EncodedBy", &TagInfo::Encoding},
    DescriptorRule{"WM/Genre", &TagInfo::Genre},      DescriptorRule{"WM/Lyrics", &TagInfo::Lyrics},
    DescriptorRule{"WM/Year", &TagInfo::Year},        DescriptorRule{"WM/URL", &TagInfo::Url},
    DescriptorRule{"WM/UserWebURL", &TagInfo::Composer}, DescriptorRule{"WMFSDKVersion", &TagInfo::Version},
    DescriptorRule{"WM/TrackNumber", &TagInfo::Track},
};

// Descriptor value types 2 to 5 are numbers: BOOL, DWORD, QWORD, WORD.
bool IsNumericType(std::uint16_t type) { return type >= 2 && type <= 5; }

std::string NumberText(Bytes value) {
  std::uint64_t number = 0;
  Bytes digits = value.first(std::min<std::size_t>(value.size(), 8));
  for (std::size_t i = digits.size(); i-- > 0;) number = (number << 8) | std::to_integer<std::uint64_t>(digits[i]);
  return std::to_string(number);
}

// A picture value: type (1), data length (4), MIME type and description as
// zero-terminated UTF-16, then the data, which ends the value.
std::vector<std::byte> PictureData(Bytes value) {
  ByteReader reader(value);
  reader.skip(1);
  std::uint32_t length = reader.readU32LE();
  if (reader.isShort() || length > reader.remaining()) return {};
  Bytes data = value.last(length);
  return {data.begin(), data.end()};
}

void ReadContentDescription(ByteReader reader, TagInfo& info) {
  std::array<std::uint16_t, 5> lengths{};
  for (auto& length : lengths) length = reader.readU16LE();
  // Title, author, copyright, description; the rating behind them is not shown.
  std::array fields{&TagInfo::Title, &TagInfo::Artist, &TagInfo::Copyright, &TagInfo::Comment};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (lengths[i] > 0) info.*fields[i] = WideText(reader.readBytes(lengths[i]));
  }
}

void ReadExtendedContentDescription(ByteReader reader, TagInfo& info) {
  std::uint16_t count = reader.readU16LE();
  for (std::uint16_t i = 0; i < count && !reader.atEnd(); ++i) {
    std::string name = WideText(reader.readBytes(reader.readU16LE()));
    std::uint16_t type = reader.readU16LE();
    Bytes value = reader.readBytes(reader.readU16LE());
    if (value.empty()) continue;
    if (name == "WM/Picture") {
      info.Picture = PictureData(value);
      continue;
    }
    if (!IsNumericType(type) && ReadReplayGainItem(name, WideText(value), info.ReplayGain)) continue;
    for (const DescriptorRule& rule : kDescriptorRules) {
      if (name == rule.name) info.*rule.field = IsNumericType(type) ? NumberText(value) : WideText(value);
    }
  }
}

std::string_view Item(const std::vector<std::string_view>& items, std::size_t index) {
  return index < items.size() ? items[index] : std::string_view();
}

void ReadCodecList(ByteReader reader, TagInfo& info) {
  reader.skip(16);  // reserved GUID
  if (reader.readU32LE() == 0) return;
  reader.skip(2);  // codec type of the first entry
  info.Encoding = WideText(reader.readBytes(std::size_t{2} * reader.readU16LE()));
  std::string description = WideText(reader.readBytes(std::size_t{2} * reader.readU16LE()));
  // The description lists bit rate, sample rate and channels: "64 kbps, 44 kHz, stereo 1-pass CBR".
  std::vector<std::string_view> items;
  for (std::string_view rest = description;;) {
    std::size_t comma = rest.find(',');
    items.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  info.BitRate = TrimAsciiAndIdeographicSpaces(Item(items, 0));
  info.SampleRate = TrimAsciiAndIdeographicSpaces(Item(items, 1));
  std::string_view channels = Item(items, 2);
  info.ChannelMode = channels.find("stereo") != std::string_view::npos ? "立体声"
                     : channels.find("mono") != std::string_view::npos ? "单声道"
                                                                       : "未知";
}

void ReadFileProperties(ByteReader reader, TagInfo& info) {
  reader.skip(40);  // file id, file size, creation date, data packet count
  std::uint64_t playDuration = reader.readU64LE();  // 100 ns units
  reader.skip(8);                                   // send duration
  std::uint64_t prerollMs = reader.readU64LE();
  std::uint32_t flags = reader.readU32LE();
  if (reader.isShort() || (flags & 1)) return;  // a broadcast has no known length
  double seconds = (static_cast<double>(playDuration) / 10000 - static_cast<double>(prerollMs)) / 1000;
  info.Duration = FormatDuration(WholeSeconds(seconds));
}

}  // namespace

bool ReadAsf(const SongFile& file, TagInfo& info) {
  info.Clear();
  std::string start = file.read(0, kHeaderObjectBytes);
  if (!IsGuid(AsBytes(start), kHeaderObject)) return false;
  ByteReader startReader(start);
  startReader.skip(16);
  std::uint64_t headerSize = startReader.readU64LE();
  std::uint32_t objectCount = startReader.readU32LE();
  // Objects lie inside the header object; a size smaller than its own fields
  // is not to be trusted, and then the objects are looked for up to the file end.
  std::uint64_t span = headerSize >= kHeaderObjectBytes ? headerSize : file.size();
  std::string header = file.read(0, static_cast<std::size_t>(std::min(span, kMaxHeaderBytes)));
  Bytes bytes = AsBytes(header);

  std::size_t pos = kHeaderObjectBytes;
  for (std::uint32_t i = 0; i < objectCount && pos + kObjectHeaderBytes <= bytes.size(); ++i) {
    Bytes guid = bytes.subspan(pos, 16);
    std::uint64_t size = LoadU32LE(bytes, pos + 16) | (std::uint64_t{LoadU32LE(bytes, pos + 20)} << 32);
    if (size < kObjectHeaderBytes) break;  // an object must hold at least its own header
    ByteReader object(SubBytes(bytes, pos + kObjectHeaderBytes, size - kObjectHeaderBytes));
    if (IsGuid(guid, kContentDescription)) ReadContentDescription(object, info);
    if (IsGuid(guid, kExtendedContentDescription)) ReadExtendedContentDescription(object, info);
    if (IsGuid(guid, kCodecList)) ReadCodecList(object, info);
    if (IsGuid(guid, kFileProperties)) ReadFileProperties(object, info);
    if (size > bytes.size() - pos) break;
    pos += size;
  }
  return true;
}

bool ReadAsf(const std::filesystem::path& path, TagInfo& info) {
  SongFile::OpenError error{};
  auto file = SongFile::Open(path, &error);
  if (!file) {
    if (error == SongFile::OpenError::Unreadable) info.Clear();
    return false;
  }
  return ReadAsf(*file, info);
}

}  // namespace tavio
