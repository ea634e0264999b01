#include "tags/Id3v2Text.h"

#include <gtest/gtest.h>

namespace tavio {
namespace {

using namespace std::string_view_literals;
using Layout = Id3v2TextLayout;

TEST(Id3v2Text, Encodings) {
  struct Case {
    std::string_view content;
    std::string_view expected;
  } cases[] = {
      {"\x00\xC4\xE3\xBA\xC3"sv, "你好"},                 // ISO-8859-1 slot holding GBK
      {"\x00R\xE9sum\xE9"sv, "Résumé"},                   // real ISO-8859-1
      {"\x00Title\x00"sv, "Title"},                        // terminated
      {"\x00" "eng title"sv, "eng title"},                 // a title that begins with "eng" keeps it
      {"\x01\xFF\xFEH\x00i\x00"sv, "Hi"},                 // UTF-16 little-endian with mark
      {"\x01\xFE\xFF\x00H\x00i"sv, "Hi"},                 // UTF-16 big-endian with mark
      {"\x01H\x00i\x00"sv, "Hi"},                          // UTF-16 without mark: little-endian
      {"\x02\x00H\x00i"sv, "Hi"},                          // UTF-16BE, no mark
      {"\x02\x4E\xFF\x62\xFF"sv, "仿拿"},                  // low bytes 0xFF are characters, not marks
      {"\x01\xFF\xFE\xFF\x4E\xFF\x62"sv, "仿拿"},
      {"\x01\xFF\xFE\x3D\xD8\x00\xDE"sv, "\U0001F600"},    // surrogate pair
      {"\x03\xE4\xBD\xA0\xE5\xA5\xBD\x00junk"sv, "你好"},  // UTF-8
      {"\x04Title"sv, ""},                                 // unknown encoding
      {""sv, ""},
      {"\x01\xFF"sv, ""},                                  // cut mark
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeId3v2Text(AsBytes(c.content)), c.expected) << testing::PrintToString(c.content);
  }
}

TEST(Id3v2Text, SeveralValuesGiveTheFirstThatIsNotEmpty) {
  EXPECT_EQ(DecodeId3v2Text(AsBytes("\x00One\x00Two"sv)), "One");
  EXPECT_EQ(DecodeId3v2Text(AsBytes("\x01\xFF\xFEO\x00\x00\x00\xFF\xFET\x00"sv)), "O");
  EXPECT_EQ(DecodeId3v2Text(AsBytes("\x03One\x00Two"sv)), "One");
  // A stray terminator ahead of the real text once gave an empty title.
  EXPECT_EQ(DecodeId3v2Text(AsBytes("\x00\x00Title"sv)), "Title");
  EXPECT_EQ(DecodeId3v2Text(AsBytes("\x03\x00\x00\xE4\xBD\xA0\x00Two"sv)), "你");
  EXPECT_EQ(DecodeId3v2Text(AsBytes("\x01\xFF\xFE\x00\x00\xFF\xFET\x00"sv)), "T");  // a mark, then nothing
  EXPECT_EQ(DecodeId3v2Text(AsBytes("\x02\x00\x00\x00T"sv)), "T");
  EXPECT_EQ(DecodeId3v2Text(AsBytes("\x00\x00\x00"sv)), "");
}

TEST(Id3v2Text, LanguageAndDescriptionOfComments) {
  struct Case {
    std::string_view content;
    std::string_view expected;
  } cases[] = {
      {"\x00" "eng\x00" "A comment"sv, "A comment"},
      {"\x00" "zho\x00" "A comment"sv, "A comment"},  // any language code
      {"\x00XXX\x00" "A comment"sv, "A comment"},
      {"\x00und" "desc\x00" "text"sv, "text"},       // the description is not part of the text
      {"\x03" "chi" "desc\x00" "\xE6\x96\x87"sv, "文"},
      {"\x01" "eng\xFF\xFE\x00\x00\xFF\xFEO\x00K\x00"sv, "OK"},
      {"\x01" "eng\xFF\xFE" "d\x00\x00\x00\xFF\xFEO\x00K\x00"sv, "OK"},
      {"\x02" "eng\x00\x00\x00O\x00K"sv, "OK"},
      {"\x00" "en"sv, ""},                          // cut inside the language
      {"\x00" "engdescription"sv, ""},              // no text behind an unterminated description
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeId3v2Text(AsBytes(c.content), Layout::WithLanguage), c.expected)
        << testing::PrintToString(c.content);
  }
}

TEST(Id3v2Text, UserUrlSkipsItsDescription) {
  EXPECT_EQ(DecodeId3v2Text(AsBytes("\x00\x00http://a.example/"sv), Layout::WithDescription), "http://a.example/");
  EXPECT_EQ(DecodeId3v2Text(AsBytes("\x00home\x00http://a.example/"sv), Layout::WithDescription),
            "http://a.example/");
  EXPECT_EQ(DecodeId3v2Text(AsBytes("\x01\xFF\xFEh\x00\x00\x00http://a.example/"sv), Layout::WithDescription),
            "http://a.example/");
}

}  // namespace
}  // namespace tavio
