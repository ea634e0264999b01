/*
 * Checks Md5Hex against fixed digests and against the crypto library's MD5 at lengths around the
 * 64-byte block and padding edges. Md5Hex gives a lowercase hex digest of either one string or a
 * sequence of pieces, and the piece form must equal the digest of their concatenation.
 */
#include "base/Md5.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <array>
#include <cstdio>

namespace tavio {
namespace {

TEST(Md5, KnownDigests) {
  EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Md5Hex(std::string("\0\xff", 2)), "d07d34efac6328007ad67c7e0a985e00");
  const std::string_view pieces[] = {"a", "", "bc"};
  // An empty piece adds nothing, so any split of "abc" gives the digest of "abc".
  EXPECT_EQ(Md5Hex(pieces), Md5Hex("abc"));
}

TEST(Md5, ReferenceDigestsAndEveryPaddingLength) {
  EXPECT_EQ(Md5Hex("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
  EXPECT_EQ(Md5Hex("abcdefghijklmnopqrstuvwxyz"), "c3fcd3d76192e4007dfb496cca67e13b");
  EXPECT_EQ(Md5Hex("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
            "d174ab98d277d9f5a5611c2c9f419d9f");
  EXPECT_EQ(Md5Hex("1234567890123456789012345678901234567890"
                   "1234567890123456789012345678901234567890"),
            "57edf4a22be3c955ac49da2e2107b67a");
  // Lengths around the block and padding edges, whole and in uneven pieces,
  // against the crypto library's digest.
  std::string bytes;
  // The pattern i*37+11, cut to char, gives varied bytes, e.g. 11, 48, 85 for i = 0, 1, 2.
  for (int i = 0; i < 200; ++i) bytes += static_cast<char>(i * 37 + 11);
  // Up to 55 bytes the padding and the 8-byte length fit in one block and 56 needs a second;
  // 119/120 repeat that edge one block later, and 63/64/65 and 128 sit on block ends.
  for (std::size_t length : {0u, 1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 200u}) {
    const std::string_view message(bytes.data(), length);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    ASSERT_EQ(EVP_Digest(message.data(), message.size(), digest.data(), &size, EVP_md5(), nullptr), 1);
    std::string expected;
    for (unsigned int i = 0; i < size; ++i) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", digest[i]);
      expected += hex;
    }
    EXPECT_EQ(Md5Hex(message), expected) << length;
    // Three pieces, a third, one byte and the rest, e.g. bytes 0-21, 21-22 and 22-64 for 64; min
    // keeps the last start inside the message, so for length 0 all three pieces are empty.
    const std::string_view pieces[] = {message.substr(0, length / 3), message.substr(length / 3, 1),
                                       message.substr(std::min<std::size_t>(length, length / 3 + 1))};
    EXPECT_EQ(Md5Hex(pieces), expected) << length << " in pieces";
  }
}

}  // namespace
}  // namespace tavio
