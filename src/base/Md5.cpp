/*
 * Computes MD5 a block at a time. Update buffers bytes into a 64-byte block and runs Transform on
 * each full block. Finish pads the tail, appends the bit length and runs the last one or two
 * transforms. Md5Hex feeds every piece in order, so the pieces hash exactly as their concatenation
 * would, and then calls Finish once to get the 16 bytes it formats as hex.
 */
#include "base/Md5.h"

#include <array>
#include <bit>
#include <cstdint>

namespace tavio {
namespace {

// RFC 1321, computed here rather than through a crypto library: the skin
// pack's checksums are read at start-up, and loading such a library costs
// more than the few kilobytes hashed.
class Md5 {
 public:
  // length_ counts bytes across all calls, and only Finish uses it.
  void Update(std::string_view bytes) {
    length_ += bytes.size();
    for (const char byte : bytes) {
      block_[used_++] = static_cast<std::uint8_t>(byte);
      if (used_ == block_.size()) {
        Transform();
        used_ = 0;
      }
    }
  }

  std::array<std::uint8_t, 16> Finish() {
    const std::uint64_t bits = length_ * 8;
    block_[used_++] = 0x80;
    // The 0x80 marker and the 8-byte length must fit in one block. With 55 bytes buffered the
    // marker makes used_ 56, so one block suffices. With 56 buffered used_ becomes 57, so a
    // zero-filled block is hashed first.
    if (used_ > 56) {
      while (used_ < 64) block_[used_++] = 0;
      Transform();
      used_ = 0;
    }
    while (used_ < 56) block_[used_++] = 0;
    // The message length in bits goes in least significant byte first.
    for (int i = 0; i < 8; ++i) block_[used_++] = static_cast<std::uint8_t>(bits >> (8 * i));
    Transform();
    std::array<std::uint8_t, 16> digest{};
    // Each state word gives four digest bytes, low byte first: digest[5] is bits 8 to 15 of
    // state_[1].
    for (int i = 0; i < 16; ++i) digest[i] = static_cast<std::uint8_t>(state_[i / 4] >> (8 * (i % 4)));
    return digest;
  }

 private:
  void Transform() {
    static constexpr std::array<std::uint32_t, 64> kSines = {
        0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
        0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
        0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
        0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
        0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
        0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
        0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
        0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
    static constexpr std::array<int, 16> kShifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};
    std::array<std::uint32_t, 16> words{};
    for (int i = 0; i < 16; ++i) {
      // Words are read little-endian. The top byte is widened first so that shifting it by 24
      // stays within an unsigned type.
      words[i] = block_[4 * i] | block_[4 * i + 1] << 8 | block_[4 * i + 2] << 16 |
                 static_cast<std::uint32_t>(block_[4 * i + 3]) << 24;
    }
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (int i = 0; i < 64; ++i) {
      // Each of the four rounds has 16 steps with its own mixing function, word order and shifts.
      // Step 17 is round 1, takes word (5*17+1)%16 = 6 and rotates by kShifts[5] = 9.
      const int round = i / 16;
      std::uint32_t f = 0;
      int word = 0;
      switch (round) {
        case 0: f = (b & c) | (~b & d); word = i; break;
        case 1: f = (d & b) | (~d & c); word = (5 * i + 1) % 16; break;
        case 2: f = b ^ c ^ d; word = (3 * i + 5) % 16; break;
        default: f = c ^ (b | ~d); word = (7 * i) % 16; break;
      }
      const std::uint32_t rotated = std::rotl(a + f + kSines[i] + words[word], kShifts[round * 4 + i % 4]);
      // The registers move one place, and the new value enters b.
      a = d;
      d = c;
      c = b;
      b += rotated;
    }
    // Adding to the previous state chains each block to all the earlier ones.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
  }

  std::array<std::uint32_t, 4> state_ = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  std::array<std::uint8_t, 64> block_{};
  std::size_t used_ = 0;
  std::uint64_t length_ = 0;
};

}  // namespace

std::string Md5Hex(std::span<const std::string_view> pieces) {
  Md5 md5;
  for (std::string_view piece : pieces) md5.Update(piece);
  // The high nibble comes first, so byte 0xA7 becomes "a7" and 16 bytes give 32 characters.
  constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (const std::uint8_t byte : md5.Finish()) {
    hex += kHex[byte >> 4];
    hex += kHex[byte & 0x0F];
  }
  return hex;
}

// The span points at the parameter itself, which lives until the inner call returns.
std::string Md5Hex(std::string_view bytes) { return Md5Hex(std::span(&bytes, 1)); }

}  // namespace tavio
