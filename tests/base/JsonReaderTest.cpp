// The strict JSON reader: the values it builds, the text it refuses, and
// the limits that bound hostile input.

#include <gtest/gtest.h>

#include "base/JsonReader.h"

namespace tavio {
namespace {

// The text opens with a space and ends in CR LF, so whitespace around the root is accepted, and
// the name "n" appears twice on purpose.
TEST(JsonReader, ReadsEveryKindOfValue) {
  const std::optional<JsonValue> root = ParseJson(
      " {\"n\": -12.5e1, \"t\": true, \"f\": false, \"z\": null, \"s\": \"a\\\"\\\\\\/\\b\\f\\n\\r\\t\","
      " \"list\": [1, [], {}], \"n\": 2}\r\n");
  ASSERT_TRUE(root);
  ASSERT_EQ(root->kind, JsonValue::Kind::Object);
  // Seven entries means both "n" members are kept in order rather than merged, and Find returns
  // the earlier one, so -12.5e1 reads as -125 and not 2.
  ASSERT_EQ(root->members.size(), 7u);
  EXPECT_EQ(root->Find("n")->number, -125) << "the first of two equal names";
  EXPECT_TRUE(root->Find("t")->boolean);
  EXPECT_EQ(root->Find("f")->kind, JsonValue::Kind::Boolean);
  EXPECT_FALSE(root->Find("f")->boolean);
  EXPECT_EQ(root->Find("z")->kind, JsonValue::Kind::Null);
  EXPECT_EQ(root->StringAt("s"), "a\"\\/\b\f\n\r\t");
  // StringAt gives an empty string when the member exists but is not a string.
  EXPECT_EQ(root->StringAt("n"), "") << "not a string";
  EXPECT_EQ(root->Find("missing"), nullptr);
  const JsonValue& list = *root->Find("list");
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.items[1].kind, JsonValue::Kind::Array);
  EXPECT_EQ(list.items[2].kind, JsonValue::Kind::Object);
  // Find looks only at object members, so on an array it finds nothing.
  EXPECT_EQ(list.Find("n"), nullptr) << "arrays have no members";
}

TEST(JsonReader, UnicodeEscapes) {
  struct Case {
    std::string_view json, text;
  } cases[] = {
      {R"("\u00e9\u6674")", "é晴"},
      {R"("\ud83d\ude00")", "😀"},         // a surrogate pair
      {R"("\ud83dx")", "\xEF\xBF\xBDx"},  // a lone high surrogate
      {R"("\ude00\ud83d")", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {R"("\ud83d\u0041")",
       "\xEF\xBF\xBD"
       "A"},                         // a high surrogate before an ordinary escape
      {"\"\xFF raw\"", "\xFF raw"},  // bytes are kept as sent
  };
  // Each surrogate that lacks its partner becomes the same three-byte replacement sequence on its
  // own, and bytes that are not UTF-8 inside a string are copied through unchanged.
  for (const Case& c : cases) {
    const std::optional<JsonValue> value = ParseJson(c.json);
    ASSERT_TRUE(value) << c.json;
    EXPECT_EQ(value->text, c.text) << c.json;
  }
}

TEST(JsonReader, RefusesMalformedText) {
  using namespace std::string_view_literals;
  // clang-format off
  const std::string_view malformed[] = {
      ""sv, " ", "{", "}", "[1,]", "[,1]", "{\"a\"}", "{\"a\":}", "{a:1}", "{\"a\":1,}", "[1 2]", "tru", "nul",
      "True", "01", "-", "1.", ".5", "1e", "+1", "0x10", "1e400", "\"abc", "\"\\x\"", "\"\\u12\"", "\"\\u12G4\"",
      "\"tab\there\"", "\"line\nbreak\"", "{} {}", "[1] x", "'single'", "[\"a\" \"b\"]", "NaN", "[1]\0"sv};
  // clang-format on
  for (std::string_view text : malformed) {
    // Each entry must be refused whole: trailing or leading commas, leading zeros, bare signs or
    // dots, a number beyond double range, raw tabs and line breaks inside strings, single quotes,
    // and any text after the value, even a NUL, all fail.
    EXPECT_FALSE(ParseJson(text)) << text;
  }
}

TEST(JsonReader, LimitsBoundDepthAndValues) {
  // nested(2) is "[[]]": depth opening brackets, then as many closing ones.
  const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(ParseJson(nested(32)));
  // The default limit allows 32 nested arrays and refuses 33.
  EXPECT_FALSE(ParseJson(nested(33)));
  EXPECT_FALSE(ParseJson(nested(1'000'000))) << "no stack exhaustion";
  EXPECT_TRUE(ParseJson(nested(3), {.maxDepth = 3}));
  // Object, object, array is three levels, one more than the limit of 2.
  EXPECT_FALSE(ParseJson("{\"a\":{\"b\":[1]}}", {.maxDepth = 2}));

  EXPECT_TRUE(ParseJson("[1,2,3]", {.maxValues = 4}));
  // With a limit of 4 values, three elements pass and four are refused.
  EXPECT_FALSE(ParseJson("[1,2,3,4]", {.maxValues = 4}));
}

}  // namespace
}  // namespace tavio
