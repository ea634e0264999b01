#include "base/TextCodec.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavio {
namespace {

using namespace std::string_view_literals;

TEST(TextCodec, Gb18030RoundTripsChineseAndCharactersGbkLacks) {
  // "配置" in GBK, and U+20000 (a CJK extension B character GBK lacks) as a four-byte GB18030 sequence.
  EXPECT_EQ(Gb18030ToUtf8("\xC5\xE4\xD6\xC3"sv), "配置");
  std::string rare = "\xF0\xA0\x80\x80";
  std::string encoded = Utf8ToGb18030(rare);
  EXPECT_EQ(encoded.size(), 4u);
  EXPECT_EQ(Gb18030ToUtf8(encoded), rare);
  EXPECT_EQ(Utf8ToGb18030("真"), "\xD5\xE6");
}

TEST(TextCodec, InvalidGb18030FallsBackToLatin1) {
  EXPECT_FALSE(Gb18030ToUtf8("caf\xE9"sv).has_value());  // a lead byte cut by the end
  EXPECT_EQ(LocalTextToUtf8("caf\xE9"sv), "café");
  EXPECT_EQ(LocalTextToUtf8("\xFF\xFF"sv), "ÿÿ");
  EXPECT_EQ(LocalTextToUtf8("plain"), "plain");
}

TEST(TextCodec, InvalidUtf8BecomesQuestionMarksInGb18030) {
  EXPECT_EQ(Utf8ToGb18030("a\xFF" "b"), "a?b");
  EXPECT_EQ(Utf8ToGb18030("a\xF0\x9F" "b"), "a?b");  // a sequence cut short
  EXPECT_EQ(Utf8ToGb18030("\xE9\x85"), "?");          // cut by the end
  EXPECT_EQ(Utf8ToGb18030("\x80\x80真"), "??\xD5\xE6");  // stray continuation bytes
}

// U+E78D is one of the private-use code points the system converter cannot
// write in GB18030: it becomes a single "?", and the text around it survives.
TEST(TextCodec, UnwritableCharactersBecomeOneQuestionMarkEach) {
  const std::string unwritable = "\xEE\x9E\x8D";
  EXPECT_EQ(Utf8ToGb18030("真" + unwritable + unwritable + "a"), "\xD5\xE6??a");
  std::string many;
  for (int i = 0; i < 1000; ++i) many += unwritable;
  EXPECT_EQ(Utf8ToGb18030(many), std::string(1000, '?'));
}

// Texts far longer than one conversion step, with one-, two- and four-byte
// characters falling across every step boundary, convert whole both ways.
TEST(TextCodec, LongMixedTextsRoundTrip) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += (i % 3 == 0) ? "a配\xF0\xA0\x80\x80" : (i % 3 == 1 ? "配a" : "\xF0\xA0\x80\x80");
  const std::string encoded = Utf8ToGb18030(text);
  EXPECT_EQ(Gb18030ToUtf8(encoded), text);
  EXPECT_FALSE(Gb18030ToUtf8(encoded + "\x81").has_value());  // a lead byte cut by the end
}

// Long texts convert through lookup tables filled from the converter itself:
// every character of the Basic Multilingual Plane, every two-byte code, and
// what the tables leave to the converter (four-byte codes, characters beyond
// the plane, unwritable characters, invalid bytes) must come out as they do
// from short texts converted one piece at a time.
TEST(TextCodec, LongTextsConvertAsTheirPiecesDo) {
  std::vector<std::string> pieces = {"\xF0\xA0\x80\x80", "\xEE\x9E\x8D", "\xC3", "\xE4\xBD", "\x80\x80", "\xFF",
                                     "\xED\xA0\x80", "\xC0\xAF", "\xF4\x90\x80\x80", "a\xE9" "b"};
  for (char32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    pieces.emplace_back();
    AppendUtf8(pieces.back(), cp);
  }
  std::string text;
  std::string expected;
  for (const std::string& piece : pieces) {
    text += piece + "|";
    expected += Utf8ToGb18030(piece) + "|";
  }
  EXPECT_EQ(Utf8ToGb18030(text), expected);

  std::vector<std::string> codes = {"\x81\x30\x81\x30", "\x90\x30\x81\x30", "\xE3\x32\x9A\x35"};
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) codes.push_back({char(lead), char(trail)});
  }
  std::string bytes;
  std::string decoded;
  for (const std::string& code : codes) {
    if (const std::optional<std::string> one = Gb18030ToUtf8(code)) {
      bytes += code + "|";
      decoded += *one + "|";
    }
  }
  EXPECT_EQ(Gb18030ToUtf8(bytes), decoded);
  for (const char* invalid : {"\x81\x7F", "\x80", "\xFF", "\x81\x30\x81", "\x81"}) {
    EXPECT_FALSE(Gb18030ToUtf8(bytes + invalid).has_value()) << "ends in " << testing::PrintToString(invalid);
    EXPECT_FALSE(Gb18030ToUtf8(invalid + bytes).has_value()) << "starts with " << testing::PrintToString(invalid);
  }
}

TEST(TextCodec, Utf16BothOrdersWithSurrogates) {
  EXPECT_EQ(Utf16ToUtf8(AsBytes("A\0\xFF\x4E"sv), Utf16Order::LittleEndian), "A仿");
  EXPECT_EQ(Utf16ToUtf8(AsBytes("\0A\x4E\xFF"sv), Utf16Order::BigEndian), "A仿");
  EXPECT_EQ(Utf16ToUtf8(AsBytes("\x3D\xD8\x00\xDE"sv), Utf16Order::LittleEndian), "\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf16ToUtf8(AsBytes("\x3D\xD8" "A\0"sv), Utf16Order::LittleEndian), "\xEF\xBF\xBD" "A");
  EXPECT_EQ(Utf16ToUtf8(AsBytes("A\0B"sv), Utf16Order::LittleEndian), "A");
}

TEST(TextCodec, Utf8Validation) {
  struct Case {
    std::string_view bytes;
    bool valid;
  };
  const Case cases[] = {
      {"", true},           {"abc", true},          {"配置", true},          {"\xF0\x9F\x98\x80"sv, true},
      {"\xC0\xAF"sv, false}, {"\xE0\x80\xAF"sv, false}, {"\xED\xA0\x80"sv, false}, {"\xF4\x90\x80\x80"sv, false},
      {"\xE9\x85"sv, false}, {"\x80"sv, false},          {"\xC5\xE4"sv, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << testing::PrintToString(std::string(c.bytes));
}

TEST(TextCodec, AsciiCaseFolding) {
  EXPECT_TRUE(EqualsIgnoringAsciiCase("\\PPAUSE.PNG", "\\pPause.png"));
  EXPECT_FALSE(EqualsIgnoringAsciiCase("abc", "abcd"));
  EXPECT_EQ(ToLowerAscii("Bin\\Res"), "bin\\res");
}

}  // namespace
}  // namespace tavio
