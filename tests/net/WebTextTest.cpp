/*
 * Checks the text helpers for scraped web pages: cutting text between two markers, trimming
 * blanks, percent and query encoding in UTF-8 or GBK, and repairing broken UTF-8.
 */
#include <gtest/gtest.h>

#include "net/WebText.h"

namespace tavio {
namespace {

using namespace std::string_view_literals;

TEST(WebText, TextBetween) {
  struct Case {
    std::string_view text, left, right;
    long start;
    bool caseSensitive;
    std::string_view expected;
  };
  // Start is 1-based, so 4 begins the search at the fourth character and skips the first "<b>". A
  // start of 1 or less searches from the beginning, and a start past the end finds nothing. A left
  // marker with no right marker after it also gives an empty result, and case-insensitive matching
  // still works beside non-ASCII text.
  const Case cases[] = {
      {"a<b>c</b>d", "<b>", "</b>", 0, false, "c"},
      {"a<B>c</b>d", "<b>", "</B>", 0, false, "c"},  // case ignored by default
      {"a<B>c</b>d", "<b>", "</b>", 0, true, ""},
      {"<b>1</b><b>2</b>", "<b>", "</b>", 4, false, "2"},  // 1-based start
      {"<b>1</b>", "<b>", "</b>", 1, false, "1"},
      {"<b>1</b>", "<b>", "</b>", -5, false, "1"},
      {"<b>1</b>", "<b>", "</b>", 99, false, ""},
      {"no markers", "<b>", "</b>", 0, false, ""},
      {"<b>open", "<b>", "</b>", 0, false, ""},
      {R"(id="42" x)", "id=#引号", "#引号", 0, false, "42"},  // the quote placeholder
      {"x]y", "x", "]", 0, false, ""},
      {"ÄÖ<b>ü</b>", "<B>", "</B>", 0, false, "ü"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextBetween(c.text, c.left, c.right, c.start, c.caseSensitive), c.expected)
        << c.text << " " << c.left << " " << c.right;
  }
}

TEST(WebText, Trim) {
  EXPECT_EQ(TrimSpacesAndTabs(" \t a b \t"), "a b");
  EXPECT_EQ(TrimSpacesAndTabs("   "), "");
  EXPECT_EQ(TrimSpacesAndTabs("\u3000a\u3000"), "\u3000a\u3000");  // only ASCII blanks
}

TEST(WebText, PercentAndQueryEncoding) {
  // The second flag leaves letters, digits, '-' and '.' as they are, while '_' and '~' are still
  // encoded. The third flag picks UTF-8 bytes when true and GBK when false.
  EXPECT_EQ(PercentEncode("A b", false, true), "%41%20%62");
  EXPECT_EQ(PercentEncode("A b", true, false), "A%20b");
  EXPECT_EQ(PercentEncode("a-b.c_d~", true, true), "a-b.c%5Fd%7E");
  EXPECT_EQ(PercentEncode("你", false, true), "%E4%BD%A0");
  EXPECT_EQ(PercentEncode("你", true, false), "%C4%E3");  // GBK bytes for GBK query pages

  // QueryEncode keeps only letters, digits and spaces and encodes every other byte of the UTF-8
  // text, punctuation and line breaks included.
  EXPECT_EQ(QueryEncode("Ab 12"), "Ab 12");
  EXPECT_EQ(QueryEncode("a\tb"), "a%09b");
  EXPECT_EQ(QueryEncode("周杰伦"), "%E5%91%A8%E6%9D%B0%E4%BC%A6");
  EXPECT_EQ(QueryEncode("`~!@#$%^&*()-_=+[{]};:'\\|,<.>/?\"\r\n"),
            "%60%7E%21%40%23%24%25%5E%26%2A%28%29%2D%5F%3D%2B%5B%7B%5D%7D%3B%3A%27%5C%7C%2C%3C%2E%3E%2F%3F%22%0D%0A");
}

TEST(WebText, DecodeUtf8ReplacesOnlyBrokenBytes) {
  EXPECT_EQ(DecodeUtf8("plain 你好"), "plain 你好");
  // A byte that cannot start or continue a character becomes U+FFFD, the three bytes EF BF BD,
  // while the valid text around it stays.
  EXPECT_EQ(DecodeUtf8("a\xFF"
                       "b"sv),
            "a\xEF\xBF\xBD"
            "b");
  // Each of the two bytes gets its own replacement rather than one for the whole broken sequence.
  EXPECT_EQ(DecodeUtf8("\xE4\xBD"sv), "\xEF\xBF\xBD\xEF\xBF\xBD");    // cut character
  EXPECT_EQ(DecodeUtf8("\xC0\x80x"sv), "\xEF\xBF\xBD\xEF\xBF\xBDx");  // overlong NUL
}

}  // namespace
}  // namespace tavio
