#include "ui/ResourcePack.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "base/ByteReader.h"
#include "base/FileIo.h"
#include "base/TextCodec.h"

namespace tavio {
namespace {

constexpr std::uint32_t kPackMagic = 0x033E0F0D;
// "\r\n《＠<<End>>＠》\r\n" in GBK.
constexpr std::string_view kSeparator = "\r\n\xA1\xB6\xA3\xC0<<End>>\xA3\xC0\xA1\xB7\r\n";
constexpr std::string_view kStartKey = "起始位置";
constexpr std::string_view kLengthKey = "文件长度";
// What the index reader answers for a missing section or key.
constexpr std::string_view kMissing = "-10";

struct InflateEnd {
  void operator()(z_stream* stream) const { inflateEnd(stream); }
};

// Inflates a zlib stream whose output must fit in limit bytes. Bytes after the
// end of the stream are ignored.
std::optional<std::string> Inflate(std::string_view input, std::size_t limit) {
  if (input.size() > std::numeric_limits<uInt>::max()) return std::nullopt;
  z_stream stream{};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
  stream.avail_in = static_cast<uInt>(input.size());
  if (inflateInit(&stream) != Z_OK) return std::nullopt;
  std::unique_ptr<z_stream, InflateEnd> guard(&stream);

  // Grow the output as the stream yields bytes instead of allocating the
  // limit up front: a damaged header must not cost hundreds of megabytes.
  std::string out;
  std::size_t written = 0;
  for (;;) {
    std::size_t room = std::min(limit - written, std::max<std::size_t>(written, 4096));
    if (room == 0) {
      // Out of room: the stream fits only if it ends without another byte.
      char spare = 0;
      stream.next_out = reinterpret_cast<Bytef*>(&spare);
      stream.avail_out = 1;
      if (inflate(&stream, Z_NO_FLUSH) != Z_STREAM_END || stream.avail_out != 1) return std::nullopt;
      return out;
    }
    out.resize(written + room);
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + written);
    stream.avail_out = static_cast<uInt>(room);
    int rc = inflate(&stream, Z_NO_FLUSH);
    written += room - stream.avail_out;
    out.resize(written);
    if (rc == Z_STREAM_END) return out;
    // Z_BUF_ERROR with room given means the input ended inside the stream.
    if (rc != Z_OK) return std::nullopt;
  }
}

// The expanded pack, or nothing when the file is not a whole pack.
std::optional<std::string> ExpandPack(std::string_view fileBytes) {
  ByteReader reader(fileBytes);
  std::uint32_t magic = reader.readU32LE();
  std::uint32_t expandedSize = reader.readU32LE();
  if (reader.isShort() || magic != kPackMagic) return std::nullopt;
  // A size of zero or above kMaxExpandedPack only comes from a damaged
  // header, and a stream yielding more than the size it declares is damaged
  // too: memory stays bounded by what the header says.
  if (expandedSize == 0 || expandedSize > kMaxExpandedPack) return std::nullopt;
  return Inflate(AsText(reader.rest()), expandedSize);
}

// The first "[section]" in text, compared without regard to ASCII case. The
// "[" itself has no case, so only its occurrences need comparing.
std::size_t FindHeader(std::string_view text, std::string_view header) {
  for (std::size_t at = text.find('['); at != std::string_view::npos; at = text.find('[', at + 1)) {
    if (EqualsIgnoringAsciiCase(text.substr(at, header.size()), header)) return at;
  }
  return std::string_view::npos;
}

// An offset or length of the index: decimal, an optional fraction truncated
// toward zero, blanks around it allowed. Anything else, and any negative
// value (-10 is the reader's own mark for "missing"), means the pack does not
// hold the resource, so the loose file is used instead.
std::optional<std::int64_t> ParseIndexNumber(std::string_view text) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  if (text.starts_with('+')) text.remove_prefix(1);
  std::size_t digits = 0;
  std::int64_t value = 0;
  for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
    if (digits >= 18) return std::nullopt;  // beyond any pack
    value = value * 10 + (text[digits] - '0');
  }
  if (digits == 0) return std::nullopt;
  std::string_view rest = text.substr(digits);
  if (rest.starts_with('.')) rest.remove_prefix(1);
  if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  return value;
}

std::string WithLeadingBackslash(std::string_view name) {
  std::string withBackslash(name);
  if (!name.starts_with('\\')) withBackslash.insert(0, 1, '\\');
  return withBackslash;
}

}  // namespace

std::string IniValue(std::string_view text, std::string_view section, std::string_view key,
                     std::string_view fallback) {
  std::string header(1, '[');
  header += section;
  header += ']';
  std::size_t headerAt = FindHeader(text, header);
  if (headerAt == std::string_view::npos) return std::string(fallback);
  std::size_t lineBreak = text.find('\n', headerAt + header.size());
  if (lineBreak == std::string_view::npos) return std::string(fallback);
  std::string_view body = text.substr(lineBreak + 1);
  body = body.substr(0, body.find('['));

  std::string keyAndEquals = std::string(key) + "=";
  std::size_t keyAt = body.find(keyAndEquals);
  if (keyAt == std::string_view::npos) return std::string(fallback);
  std::string_view value = body.substr(keyAt + keyAndEquals.size());
  return std::string(value.substr(0, value.find('\r')));
}

void ResourcePack::LoadResourcePack(std::string_view fileBytes) {
  indexText_.clear();
  data_.clear();
  std::optional<std::string> expanded = ExpandPack(fileBytes);
  if (!expanded) return;
  std::size_t separatorAt = expanded->find(kSeparator);
  if (separatorAt == std::string::npos || separatorAt > kMaxPackIndex) return;
  // The separator's leading CR LF stays with the index, ending its last value.
  indexText_ = LocalTextToUtf8(std::string_view(*expanded).substr(0, separatorAt)) + "\r\n";
  data_ = expanded->substr(separatorAt + kSeparator.size());
}

std::optional<std::string> ResourcePack::FindPacked(std::string_view name) const {
  std::string section = WithLeadingBackslash(name);
  std::optional<std::int64_t> start = ParseIndexNumber(IniValue(indexText_, section, kStartKey, kMissing));
  std::optional<std::int64_t> length = ParseIndexNumber(IniValue(indexText_, section, kLengthKey, kMissing));
  if (!start || !length) return std::nullopt;
  // A range running past the data is cut at its end.
  const auto first = static_cast<std::uint64_t>(*start);
  if (first >= data_.size()) return std::string();
  return data_.substr(first, static_cast<std::uint64_t>(*length));
}

std::string ResourcePack::GetResource(std::string_view name) const {
  if (std::optional<std::string> packed = FindPacked(name)) return *std::move(packed);
  return ReadWholeFile(runDirectory_.Resolve(WithLeadingBackslash(name))).value_or(std::string());
}

std::vector<std::string> ResourcePack::ResourceNames() const {
  std::vector<std::string> names;
  std::string_view text = indexText_;
  while (!text.empty()) {
    std::size_t end = text.find("\r\n");
    std::string_view line = text.substr(0, end);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      names.emplace_back(line.substr(1, line.size() - 2));
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 2);
  }
  return names;
}

bool IsPackableName(std::string_view name) {
  return !name.empty() && IsValidUtf8(name) && name.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

std::string BuildResourcePack(const std::vector<PackEntry>& entries) {
  std::string index;
  std::string data;
  for (const PackEntry& entry : entries) {
    if (!IsPackableName(entry.name)) return {};
    if (!index.empty()) index += "\r\n";  // the separator ends the last line
    index += '[';
    index += WithLeadingBackslash(entry.name);
    index += "]\r\n";
    index += std::string(kStartKey) + "=" + std::to_string(data.size()) + "\r\n";
    index += std::string(kLengthKey) + "=" + std::to_string(entry.bytes.size());
    data += entry.bytes;
  }
  std::string expanded = Utf8ToGb18030(index);
  if (expanded.size() > kMaxPackIndex) return {};
  expanded += kSeparator;
  expanded += data;
  if (expanded.size() > kMaxExpandedPack) return {};

  uLongf compressedSize = compressBound(static_cast<uLong>(expanded.size()));
  std::string pack(8 + compressedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(pack.data() + 8), &compressedSize,
                reinterpret_cast<const Bytef*>(expanded.data()), static_cast<uLong>(expanded.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    return {};
  }
  pack.resize(8 + compressedSize);
  const std::uint32_t header[2] = {kPackMagic, static_cast<std::uint32_t>(expanded.size())};
  for (std::size_t i = 0; i < 8; ++i) pack[i] = static_cast<char>(header[i / 4] >> (8 * (i % 4)));
  return pack;
}

}  // namespace tavio
