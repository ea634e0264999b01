#pragma once
// Lookup tables for converting long texts between UTF-8 and GB18030. glibc's
// converter costs about 80 ns a character, half a second for a playlist of
// 100,000 entries each way; a table lookup costs a few. The tables are
// filled once, on first use, from iconv itself, so a character converts
// exactly as iconv converts it. They hold the characters of the Basic
// Multilingual Plane and the two-byte codes; four-byte codes, characters
// beyond the plane and invalid bytes are left to iconv.

#include <cstdint>

namespace tavio::gb18030 {

// The GB18030 bytes of a BMP code point (not ASCII, not a surrogate), packed
// big-endian into the low bytes: two bytes, or four when the second byte is
// a digit (0x30 to 0x39). 0 when iconv cannot write the character.
std::uint32_t EncodeBmp(char32_t codePoint);

// The code point of the two-byte code lead (0x81 to 0xFE), trail (0x40 to
// 0xFE but 0x7F); 0 when iconv does not read it as one character.
char32_t DecodeTwoByte(unsigned char lead, unsigned char trail);

}  // namespace tavio::gb18030
