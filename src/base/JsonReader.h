#pragma once
// A strict reader of JSON text (RFC 8259) from outside sources. It reads
// the whole text into a tree of values or gives nothing: malformed text,
// trailing bytes, nesting deeper than a limit or more values than a limit
// all fail as one, so a hostile answer can neither exhaust the stack nor
// the memory beyond a known bound.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavio {

struct JsonMember;

struct JsonValue {
  enum class Kind { Null, Boolean, Number, String, Array, Object };

  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;                 // a string's UTF-8 bytes, escapes resolved
  std::vector<JsonValue> items;     // an array's values
  std::vector<JsonMember> members;  // an object's members in their order

  // The first member named key of an object; null for other kinds and for
  // a missing key.
  const JsonValue* Find(std::string_view key) const;
  // The member's text when it is a string, else empty.
  std::string StringAt(std::string_view key) const;
};

struct JsonMember {
  std::string name;
  JsonValue value;
};

struct JsonLimits {
  std::size_t maxDepth = 32;        // arrays and objects inside each other
  std::size_t maxValues = 1 << 20;  // values of every kind, the root included
};

// The value of the whole text. Strings keep their bytes as sent (the caller
// decides about invalid UTF-8); a \u escape of a lone surrogate becomes
// U+FFFD. Numbers must fit a double.
std::optional<JsonValue> ParseJson(std::string_view text, const JsonLimits& limits = {});

}  // namespace tavio
