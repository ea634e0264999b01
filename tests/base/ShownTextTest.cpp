// Names from outside, bounded and on one line.

#include "base/ShownText.h"

#include <gtest/gtest.h>

namespace tavio {
namespace {

using namespace std::string_view_literals;

TEST(ShownText, DropsControlCharactersAndKeepsWordsApart) {
  struct Case {
    std::string_view text;
    std::string_view shown;
  } cases[] = {
      {"夜空中最亮的星", "夜空中最亮的星"},
      {"a\tb\r\nc", "a b  c"},
      {"a\0b\x1b[31mc\x7f"sv, "ab[31mc"},
      {"a\u0085b\u009Fc", "abc"},  // C1 controls (NEL, APC)
      {"\u00A0é", "\u00A0é"},      // no controls
      {"a\xFF\xC2", "a\xFF\xC2"},  // bytes that are not UTF-8 pass
      {"", ""},
  };
  // Tab, CR and LF each become one space, so "\r\n" gives two; other C0 controls, DEL and C1
  // controls are dropped, and bytes that are not UTF-8 pass unchanged.
  for (const Case& c : cases) EXPECT_EQ(ShownText(c.text), c.shown) << c.text;
}

TEST(ShownText, CutsAfterTheLimitAtACharacterBoundary) {
  std::string stars;
  for (int i = 0; i < 300; ++i) stars += "星";
  const std::string shown = ShownText(stars);
  // The cut counts characters, not bytes: 300 three-byte characters keep their first 256 whole,
  // and exactly 256 letters are kept in full.
  EXPECT_EQ(shown.size(), 256u * 3) << "256 characters of three bytes each";
  EXPECT_EQ(ShownText(std::string(256, 'a')), std::string(256, 'a'));
  // A given limit counts characters of any width: a, 星 and the four-byte note make three.
  EXPECT_EQ(ShownText("a星\U0001F3B5bc", 3), "a星\U0001F3B5");
  // The newline becomes a space and counts; the dropped controls do not.
  EXPECT_EQ(ShownText("a\n\x01\x02\x03", 2), "a ") << "dropped characters do not count";
  EXPECT_EQ(ShownText("ab\1\2c", 3), "abc");

  const std::string huge(17 << 20, 'x');
  // Even a 17 MiB input comes out at kShownTextLimit bytes.
  EXPECT_EQ(ShownText(huge).size(), kShownTextLimit);
}

}  // namespace
}  // namespace tavio
