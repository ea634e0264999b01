#include "tags/ApeReader.h"

#include <array>
#include <bitset>

#include "base/ByteReader.h"
#include "base/TextCodec.h"
#include "tags/ReplayGainText.h"
#include "tags/TagSizes.h"
#include "tags/TagText.h"

namespace tavio {
namespace {

constexpr std::size_t kFooterBytes = 32;
constexpr std::size_t kMacHeaderBytes = 76;  // descriptor and header of the newest layout
constexpr std::uint32_t kFirstNewHeaderVersion = 3980;
// Tags hold text and a cover; a larger size is taken for a broken one.
constexpr std::uint32_t kMaxTagBytes = 64u << 20;

enum class ValueText { Local, Utf8 };

struct ItemRule {
  std::string_view key;
  std::string TagInfo::*field;
  ValueText text;
};

constexpr std::array kItemRules{
    ItemRule{"Year", &TagInfo::Year, ValueText::Local},
    ItemRule{"Album", &TagInfo::Album, ValueText::Utf8},
    ItemRule{"Artist", &TagInfo::Artist, ValueText::Utf8},
    ItemRule{"Copyright", &TagInfo::Copyright, ValueText::Utf8},
    ItemRule{"Comment", &TagInfo::Comment, ValueText::Utf8},
    ItemRule{"Genre", &TagInfo::Genre, ValueText::Utf8},
    ItemRule{"Title", &TagInfo::Title, ValueText::Utf8},
    ItemRule{"Track", &TagInfo::Track, ValueText::Utf8},
    ItemRule{"Lyrics", &TagInfo::Lyrics, ValueText::Utf8},
};

// Cover items are "Cover Art (Front)", "Cover Art (Back)" and the like.
constexpr std::string_view kCoverKeyPrefix = "Cover Art";

// A version number as 1000 times its value, in its shortest decimal form: 3990 -> "3.99".
std::string VersionText(std::uint32_t thousandths) {
  std::string text = std::to_string(thousandths / 1000);
  std::string fraction = std::to_string(1000 + thousandths % 1000).substr(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  return fraction.empty() ? text : text + "." + fraction;
}

std::uint32_t OldBlocksPerFrame(std::uint32_t version, std::uint32_t compressionLevel) {
  if (version >= 3950) return 294912;
  if (version >= 3900 || (version >= 3800 && compressionLevel == 4000)) return 73728;
  return 9216;
}

void ReadMacHeader(const SongFile& file, TagInfo& info) {
  std::string bytes = file.read(Id3v2TagSize(file), kMacHeaderBytes);
  if (!bytes.starts_with("MAC")) return;
  ByteReader reader(bytes);
  reader.skip(4);
  std::uint32_t version = reader.readU16LE();
  std::uint32_t blocksPerFrame = 0, finalBlocks = 0, totalFrames = 0, bitsPerSample = 0, channels = 0, sampleRate = 0;
  if (version < kFirstNewHeaderVersion) {
    std::uint32_t compressionLevel = reader.readU16LE();
    reader.skip(2);  // format flags
    channels = reader.readU16LE();
    sampleRate = reader.readU32LE();
    reader.skip(8);  // header and terminating byte counts
    totalFrames = reader.readU32LE();
    finalBlocks = reader.readU32LE();
    blocksPerFrame = OldBlocksPerFrame(version, compressionLevel);
  } else {
    reader.skip(46);  // rest of the descriptor: lengths of its parts and the MD5
    reader.skip(4);   // compression level, format flags
    blocksPerFrame = reader.readU32LE();
    finalBlocks = reader.readU32LE();
    totalFrames = reader.readU32LE();
    bitsPerSample = reader.readU16LE();
    channels = reader.readU16LE();
    sampleRate = reader.readU32LE();
  }
  if (sampleRate > 0) {  // no play time without a sample rate
    double samples = (static_cast<double>(totalFrames) - 1) * blocksPerFrame + finalBlocks;
    info.Duration = FormatDuration(WholeSeconds(samples / sampleRate));
  }
  if (channels == 1) info.ChannelMode = "单声道";
  if (channels == 2) info.ChannelMode = "立体声";
  info.SampleRate = std::to_string(sampleRate);
  info.BitRate = std::to_string(bitsPerSample);
  info.Encoding = "Monkey's Audio " + VersionText(version);
}

void ApplyItem(std::string_view key, Bytes value, std::bitset<kItemRules.size()>& seen, bool& coverSeen,
               TagInfo& info) {
  // A value may hold several values separated by zero bytes; the first one counts.
  if (ReadReplayGainItem(key, UpToFirstZero(AsText(value)), info.ReplayGain)) return;
  for (std::size_t i = 0; i < kItemRules.size(); ++i) {
    const ItemRule& rule = kItemRules[i];
    if (seen[i] || !EqualsIgnoringAsciiCase(key, rule.key)) continue;
    std::string_view first = UpToFirstZero(AsText(value));
    info.*rule.field = rule.text == ValueText::Local ? LocalTextToUtf8(first) : Utf8OrLocalText(first);
    seen[i] = true;
    return;
  }
  if (!coverSeen && key.size() >= kCoverKeyPrefix.size() &&
      EqualsIgnoringAsciiCase(key.substr(0, kCoverKeyPrefix.size()), kCoverKeyPrefix)) {
    // A cover value is a file name, a zero byte, then the picture.
    std::string_view text = AsText(value);
    std::size_t zero = text.find('\0');
    Bytes picture = zero == std::string_view::npos ? Bytes{} : value.subspan(zero + 1);
    info.Picture.assign(picture.begin(), picture.end());
    coverSeen = true;
  }
}

// Walks the items by their sizes: value size (4), flags (4), key ending with a
// zero byte, value. The first item of each key counts.
void ReadItems(Bytes items, TagInfo& info) {
  std::bitset<kItemRules.size()> seen;
  bool coverSeen = false;
  ByteReader reader(items);
  while (reader.remaining() > 8) {
    std::uint32_t valueSize = reader.readU32LE();
    reader.skip(4);  // item flags
    std::string_view rest = AsText(reader.rest());
    std::size_t keyEnd = rest.find('\0');
    if (keyEnd == std::string_view::npos) break;
    reader.skip(keyEnd + 1);
    ApplyItem(rest.substr(0, keyEnd), reader.readBytes(valueSize), seen, coverSeen, info);
  }
}

bool ReadApeTag(const SongFile& file, TagInfo& info) {
  std::uint64_t tagEnd = file.size() - Id3v1TagSize(file);
  if (tagEnd < kFooterBytes) return false;
  std::uint64_t footerPos = tagEnd - kFooterBytes;
  std::string footer = file.read(footerPos, kFooterBytes);
  if (!footer.starts_with("APETAGEX")) return false;
  // The tag size counts the items and the footer. A size that cannot be
  // right leaves the items unread; the footer was still found.
  std::uint32_t tagSize = LoadU32LE(AsBytes(footer), 12);
  if (tagSize >= kFooterBytes && tagSize <= tagEnd && tagSize <= kMaxTagBytes) {
    std::string items = file.read(tagEnd - tagSize, tagSize - kFooterBytes);
    ReadItems(AsBytes(items), info);
  }
  return true;
}

}  // namespace

bool ReadApe(const SongFile& file, TagInfo& info) {
  info.Clear();
  ReadMacHeader(file, info);
  return ReadApeTag(file, info);
}

bool ReadApe(const std::filesystem::path& path, TagInfo& info) {
  SongFile::OpenError error{};
  auto file = SongFile::Open(path, &error);
  if (!file) {
    if (error == SongFile::OpenError::Unreadable) info.Clear();
    return false;
  }
  return ReadApe(*file, info);
}

}  // namespace tavio
