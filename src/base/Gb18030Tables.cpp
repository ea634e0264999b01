#include "base/Gb18030Tables.h"

#include <iconv.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/TextCodec.h"

namespace tavio::gb18030 {
namespace {

constexpr unsigned kLeads = 0xFE - 0x81 + 1;
constexpr unsigned kTrails = 0xFE - 0x40 + 1;  // 0x7F included, never filled

// Characters converted by one call; a character iconv refuses costs a new
// call for the rest of its batch.
constexpr std::size_t kBatch = 1024;

// Converts the characters items gives (each a complete sequence in the input
// encoding) with iconv, and hands each character's output to store; a
// character iconv refuses gets no call. outputLength tells how many output
// bytes a character took from its first ones.
template <typename Store, typename OutputLength>
void FillByIconv(const char* to, const char* from, const std::vector<std::string>& items, Store store,
                 OutputLength outputLength) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return;
  for (std::size_t batch = 0; batch < items.size(); batch += kBatch) {
    const std::size_t end = std::min(items.size(), batch + kBatch);
    for (std::size_t first = batch; first < end;) {
      std::string input;
      for (std::size_t i = first; i < end; ++i) input += items[i];
      std::string output(input.size() * 4 + 16, '\0');
      char* in = input.data();
      std::size_t inLeft = input.size();
      char* out = output.data();
      std::size_t outLeft = output.size();
      iconv(cd, &in, &inLeft, &out, &outLeft);
      // Hand out the characters converted, in order, up to where iconv stopped.
      const std::size_t converted = input.size() - inLeft;
      std::size_t inAt = 0;
      std::size_t outAt = 0;
      std::size_t i = first;
      for (; i < end && inAt + items[i].size() <= converted; ++i) {
        const std::size_t length = outputLength(output.data() + outAt);
        store(i, std::string_view(output.data() + outAt, length));
        inAt += items[i].size();
        outAt += length;
      }
      first = i + 1;  // past the character iconv refused, if it stopped early
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
}

std::size_t Gb18030Length(const char* bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return 1;
  const auto second = static_cast<unsigned char>(bytes[1]);
  return second >= 0x30 && second <= 0x39 ? 4 : 2;
}

std::size_t Utf8Length(const char* bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

char32_t Utf8CodePoint(std::string_view utf8) {
  const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(utf8[i])); };
  switch (utf8.size()) {
    case 1: return byte(0);
    case 2: return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3: return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default: return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
  }
}

std::vector<std::uint32_t> BuildEncodeTable() {
  std::vector<std::uint32_t> table(0x10000, 0);
  std::vector<std::string> items;
  std::vector<char32_t> codePoints;
  for (char32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string utf8;
    AppendUtf8(utf8, cp);
    items.push_back(std::move(utf8));
    codePoints.push_back(cp);
  }
  FillByIconv(
      "GB18030", "UTF-8", items,
      [&](std::size_t i, std::string_view bytes) {
        if (bytes.size() != 2 && bytes.size() != 4) return;
        std::uint32_t packed = 0;
        for (char c : bytes) packed = packed << 8 | static_cast<unsigned char>(c);
        table[codePoints[i]] = packed;
      },
      Gb18030Length);
  return table;
}

std::vector<char32_t> BuildDecodeTable() {
  std::vector<char32_t> table(kLeads * kTrails, 0);
  std::vector<std::string> items;
  std::vector<std::size_t> slots;
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      items.push_back({static_cast<char>(lead), static_cast<char>(trail)});
      slots.push_back((lead - 0x81) * kTrails + (trail - 0x40));
    }
  }
  FillByIconv(
      "UTF-8", "GB18030", items,
      [&](std::size_t i, std::string_view utf8) { table[slots[i]] = Utf8CodePoint(utf8); }, Utf8Length);
  return table;
}

}  // namespace

std::uint32_t EncodeBmp(char32_t codePoint) {
  static const std::vector<std::uint32_t> table = BuildEncodeTable();
  return codePoint < table.size() ? table[codePoint] : 0;
}

char32_t DecodeTwoByte(unsigned char lead, unsigned char trail) {
  static const std::vector<char32_t> table = BuildDecodeTable();
  if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE) return 0;
  return table[(lead - 0x81) * kTrails + (trail - 0x40)];
}

}  // namespace tavio::gb18030
