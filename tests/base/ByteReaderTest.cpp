/*
 * Tests a bounds-checked byte reader whose reads move a cursor forward, in little- or big-endian
 * order at several widths. A read past the end returns zero, marks the reader short and leaves it
 * at the end. The free helpers LoadU32LE, LoadU32BE and SubBytes apply the same bounds to a plain
 * buffer.
 */
#include "base/ByteReader.h"

#include <gtest/gtest.h>

namespace tavio {
namespace {

using namespace std::string_view_literals;

TEST(ByteReader, ReadsIntegersInBothByteOrders) {
  ByteReader r("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19"sv);
  // The reads below use 1+2+2+3+4+4+8 = 24 of the 25 bytes, so one byte remains.
  EXPECT_EQ(r.readU8(), 0x01);
  EXPECT_EQ(r.readU16LE(), 0x0302);
  EXPECT_EQ(r.readU16BE(), 0x0405);
  EXPECT_EQ(r.readU24BE(), 0x060708u);
  EXPECT_EQ(r.readU32LE(), 0x0C0B0A09u);
  EXPECT_EQ(r.readU32BE(), 0x0D0E0F10u);
  EXPECT_EQ(r.readU64LE(), 0x1817161514131211ull);
  EXPECT_FALSE(r.isShort());
  EXPECT_EQ(r.remaining(), 1u);
}

TEST(ByteReader, SyncsafeIgnoresHighBits) {
  ByteReader r("\x00\x00\x02\x01\xFF\xFF\xFF\xFF"sv);
  // Each byte gives only its low 7 bits: 0x02<<7 | 0x01 = 0x101. Four 0xFF bytes give 28 one-bits,
  // 0x0FFFFFFF.
  EXPECT_EQ(r.readSyncsafe32(), 0x101u);
  EXPECT_EQ(r.readSyncsafe32(), 0x0FFFFFFFu);
}

TEST(ByteReader, ShortReadsGiveZeroAndStopAtTheEnd) {
  ByteReader r("\x01\x02\x03"sv);
  // Three bytes cannot fill a 32-bit read, so it returns 0, sets the short flag and uses up the
  // input.
  EXPECT_EQ(r.readU32LE(), 0u);
  EXPECT_TRUE(r.isShort());
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(r.readU8(), 0u);
}

TEST(ByteReader, ByteRangesAreCutAtTheEnd) {
  ByteReader r("abcdef"sv);
  r.skip(2);
  EXPECT_EQ(r.readText(3), "cde");
  EXPECT_FALSE(r.isShort());
  EXPECT_EQ(r.readText(100), "f");
  EXPECT_TRUE(r.isShort());
  // A seek past the end stops at the size, 6.
  r.seek(1000);
  EXPECT_EQ(r.position(), 6u);
  EXPECT_TRUE(r.readBytes(SIZE_MAX).empty());
}

TEST(ByteReader, HugeSkipDoesNotOverflow) {
  ByteReader r("abcdef"sv);
  r.skip(3);
  // 3 + (SIZE_MAX - 1) would wrap around; the reader must stop at the end instead.
  r.skip(SIZE_MAX - 1);
  EXPECT_TRUE(r.atEnd());
  EXPECT_TRUE(r.isShort());
}

TEST(ByteReader, BoundedLoads) {
  Bytes data = AsBytes("\x01\x02\x03\x04\x05"sv);
  EXPECT_EQ(LoadU32LE(data, 1), 0x05040302u);
  EXPECT_EQ(LoadU32BE(data, 0), 0x01020304u);
  // Offset 2 needs bytes 2 to 5, one past the five-byte buffer, so the result is 0.
  EXPECT_EQ(LoadU32LE(data, 2), 0u);
  EXPECT_EQ(LoadU32LE(data, SIZE_MAX), 0u);
  EXPECT_EQ(SubBytes(data, 3, SIZE_MAX).size(), 2u);
  EXPECT_TRUE(SubBytes(data, 9, 1).empty());
}

}  // namespace
}  // namespace tavio
