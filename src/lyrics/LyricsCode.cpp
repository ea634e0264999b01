/*
 * Computes the server's download check value from the number in the id and the bytes of the artist
 * followed by the title, in wrapping unsigned 32-bit arithmetic.
 */
#include "lyrics/LyricSearch.h"

namespace tavio {
namespace {

// The id's leading decimal digits, wrapping like the server's 32-bit reader.
std::uint32_t IdNumber(std::string_view id) {
  std::uint32_t n = 0;
  for (char c : id) {
    // Parsing stops at the first non-digit, so "12a" gives 12 and "a1" gives 0.
    if (c < '0' || c > '9') break;
    n = n * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return n;
}

}  // namespace

std::int32_t LyricsCode(std::string_view id, std::string_view artist, std::string_view title) {
  const std::uint32_t n = IdNumber(id);
  std::uint32_t b0 = n & 0xFF, b1 = (n >> 8) & 0xFF, b2 = (n >> 16) & 0xFF, b3 = n >> 24;
  // A zero byte is replaced by the complement of a lower byte: n = 258 (0x102) gives t1 =
  // 0x02FE01FD.
  if (b2 == 0) b2 = ~b1 & 0xFF;
  if (b3 == 0) b3 = ~b0 & 0xFF;
  const std::uint32_t t1 = (b0 << 24) | (b2 << 16) | (b1 << 8) | b3;

  const std::string s = std::string(artist) + std::string(title);
  // Each byte counts as signed, -128..127.
  auto at = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(s[i])));
  };
  std::uint32_t t2 = 0;
  // The two hashes run over the bytes in opposite directions, each choosing its shift by whether
  // the index is even or odd.
  for (std::size_t i = s.size(); i-- > 0;) t2 = at(i) + t2 + (t2 << (4 + i % 2));
  std::uint32_t t3 = 0;
  for (std::size_t i = 0; i < s.size(); ++i) t3 = at(i) + t3 + (t3 << (3 + i % 2));

  // The products wrap modulo 2^32, and the result is then read back as a signed value.
  const std::uint32_t code = ((t2 ^ t1) + (t3 | n)) * (t3 | t1) * (t2 ^ n);
  return static_cast<std::int32_t>(code);
}

}  // namespace tavio
