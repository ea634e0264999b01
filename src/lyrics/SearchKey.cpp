/*
 * Turns UTF-8 text into a search key. MakeSearchKey decodes the text one code point at a time with
 * NextCodePoint and drops every code point IsRemoved matches. It writes each remaining one as
 * UTF-16 code units, each unit as four upper-case hex digits with its low byte first, so code
 * points above U+FFFF become a surrogate pair of eight digits.
 */
#include <algorithm>
#include <array>

#include "lyrics/LyricSearch.h"

namespace tavio {
namespace {

// Reads the code point at text[i] and moves i past it; a byte that does not
// start a valid sequence reads as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  // The sequence length follows from the lead byte alone; continuation bytes (0x80–0xBF), 0xC0,
  // 0xC1 and bytes above 0xF4 give 0 and read as invalid.
  const std::size_t length = lead < 0x80                    ? 1
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0 || i + length > text.size()) {
    ++i;
    return length == 1 ? lead : U'\uFFFD';
  }
  // Keeps the lead byte's payload bits: the mask is 0x1F, 0x0F or 0x07 for two, three or four
  // bytes. For C3 A9: 0x03, then (0x03 << 6) | 0x29 = U+00E9.
  char32_t point = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return U'\uFFFD';
    }
    point = (point << 6) | (byte(i + k) & 0x3F);
  }
  i += length;
  return point;
}

// Punctuation and symbols the server leaves out of its keys.
constexpr std::u32string_view kRemovedCharacters =
    U"`~!@#$%^&*()-_=+,<.>/?;:\"[{]}\\|€"
    U"。，、；：？！…—·ˉ¨‘’“”々～‖∶＂＇｀｜〃〔〕〈〉《》「」『』．〖〗【】（）［］｛｝≈≡≠＝≤≥＜＞≮≯∷±＋－×÷／∫∮∝∞∧∨∑∏"
    U"∪∩∈∵∴⊥∥∠⌒⊙≌∽√§№☆★○●◎◇◆□℃‰■△▲※→←↑↓〓¤°＃＆＠＼︿＿￣―♂♀";

struct CodeRange {
  char32_t first, last;
};
// Roman numerals, enclosed and parenthesised numbers, box drawing.
constexpr std::array<CodeRange, 6> kRemovedRanges{
    {{0x2160, 0x216B}, {0x2488, 0x249B}, {0x3220, 0x3229}, {0x2460, 0x2469}, {0x2474, 0x2487}, {0x2500, 0x254B}}};

bool IsRemoved(char32_t c) {
  if (c == U' ' || c == U'\u3000') return true;
  if (kRemovedCharacters.find(c) != std::u32string_view::npos) return true;
  return std::any_of(kRemovedRanges.begin(), kRemovedRanges.end(),
                     [c](const CodeRange& range) { return c >= range.first && c <= range.last; });
}

void AppendUtf16LeHex(std::string& out, char32_t unit) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned byte : {unit & 0xFFu, (unit >> 8) & 0xFFu}) {
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
  }
}

}  // namespace

std::string MakeSearchKey(std::string_view text) {
  std::string key;
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = NextCodePoint(text, i);
    if (IsRemoved(c)) continue;
    // For U+1F600, 0xF600 splits into the units 0xD83D and 0xDE00, written "3DD800DE".
    if (c >= 0x10000) {
      AppendUtf16LeHex(key, 0xD800 + ((c - 0x10000) >> 10));
      AppendUtf16LeHex(key, 0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      AppendUtf16LeHex(key, c);
    }
  }
  return key;
}

}  // namespace tavio
