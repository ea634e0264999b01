/*
 * Parses JSON text by recursive descent into a JsonValue tree, and Document accepts it only when
 * the whole text is one value with optional whitespace around it. Value looks at the first byte
 * that is not a space and hands off to Object, Array, String, the literals or Number. Every value
 * counts toward limits_.maxValues and every container toward maxDepth. pos_ is the one cursor all
 * methods share, and each method leaves it just after what it consumed. A false from any depth
 * returns all the way up, so ParseJson gives nothing. Find and StringAt then look up an object's
 * members in their order.
 */
#include "base/JsonReader.h"

#include <charconv>

#include "base/TextCodec.h"

namespace tavio {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
// The one-letter escapes and what they stand for, position by position.
constexpr std::string_view kEscapeLetters = "\"\\/bfnrt";
// This must stay aligned with kEscapeLetters: the index find returns there picks the byte here, so
// 'n' at index 5 gives '\n'.
constexpr std::string_view kEscapedCharacters = "\"\\/\b\f\n\r\t";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Gives the value of one hexadecimal digit in either case, or -1 for any other byte, which HexQuad
// treats as a malformed escape.
int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Recursive descent over the text; every read checks the end first, and the
// depth limit bounds the recursion.
class Parser {
 public:
  Parser(std::string_view text, const JsonLimits& limits) : text_(text), limits_(limits) {}

  // Only whitespace may follow the root value, so "1 2" or "{}x" fails even though a value was
  // read.
  std::optional<JsonValue> Document() {
    JsonValue root;
    if (!Value(root, 0)) return std::nullopt;
    SkipSpace();
    if (pos_ != text_.size()) return std::nullopt;
    return root;
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  // At the end Peek gives NUL, which nothing accepts, so truncated text fails instead of reading
  // past the view.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

  void SkipSpace() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++pos_;
  }

  bool Consume(char expected) {
    if (AtEnd() || text_[pos_] != expected) return false;
    ++pos_;
    return true;
  }

  bool Literal(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  // Each value is counted before it is read, so even a failing one uses up the budget. A container
  // at depth d may open only while d < maxDepth. With the default of 32, depths 0 through 31 may
  // hold containers, and a 33rd nested '[' fails.
  bool Value(JsonValue& value, std::size_t depth) {
    if (++values_ > limits_.maxValues) return false;
    SkipSpace();
    switch (Peek()) {
      case '{':
        value.kind = JsonValue::Kind::Object;
        return depth < limits_.maxDepth && Object(value, depth + 1);
      case '[':
        value.kind = JsonValue::Kind::Array;
        return depth < limits_.maxDepth && Array(value, depth + 1);
      case '"':
        value.kind = JsonValue::Kind::String;
        return String(value.text);
      case 't':
        value.kind = JsonValue::Kind::Boolean;
        value.boolean = true;
        return Literal("true");
      case 'f':
        value.kind = JsonValue::Kind::Boolean;
        return Literal("false");
      // kind stays Null from the fresh JsonValue that every caller passes in.
      case 'n':
        return Literal("null");
      // Anything else, including the NUL that Peek gives at the end, is tried as a number and
      // fails unless it starts with '-' or a digit.
      default:
        value.kind = JsonValue::Kind::Number;
        return Number(value.number);
    }
  }

  bool Array(JsonValue& array, std::size_t depth) {
    ++pos_;  // '['
    SkipSpace();
    // After an empty array, every ',' must be followed by a value, so "[1,]" fails when Value
    // tries ']' as a number.
    if (Consume(']')) return true;
    do {
      if (!Value(array.items.emplace_back(), depth)) return false;
      SkipSpace();
    } while (Consume(','));
    return Consume(']');
  }

  bool Object(JsonValue& object, std::size_t depth) {
    ++pos_;  // '{'
    SkipSpace();
    if (Consume('}')) return true;
    do {
      SkipSpace();
      // The member is added before its name is read. Names that repeat are all kept, and Find
      // returns the first of them.
      JsonMember& member = object.members.emplace_back();
      if (Peek() != '"' || !String(member.name)) return false;
      SkipSpace();
      if (!Consume(':') || !Value(member.value, depth)) return false;
      SkipSpace();
    } while (Consume(','));
    return Consume('}');
  }

  bool Number(double& number) {
    const std::size_t start = pos_;
    Consume('-');
    // A leading zero ends the integer part, so in "[012]" the number stops after "0" and Array
    // then fails on '1'.
    if (Consume('0')) {
      // no further leading digits
    } else if (IsDigit(Peek())) {
      while (IsDigit(Peek())) ++pos_;
    } else {
      return false;
    }
    if (Consume('.') && !Digits()) return false;
    if (Consume('e') || Consume('E')) {
      if (!Consume('+')) Consume('-');
      if (!Digits()) return false;
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    // from_chars reads exactly the span checked above. An out-of-range value such as 1e400 gives
    // an error and fails.
    const auto [end, error] = std::from_chars(first, last, number);
    return error == std::errc() && end == last;
  }

  bool Digits() {
    if (!IsDigit(Peek())) return false;
    while (IsDigit(Peek())) ++pos_;
    return true;
  }

  bool String(std::string& out) {
    ++pos_;  // '"'
    while (!AtEnd()) {
      const char c = text_[pos_++];
      if (c == '"') return true;
      // Raw control bytes must be escaped, while bytes of 0x80 and above are copied unchecked.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (AtEnd()) return false;
      const char letter = text_[pos_++];
      if (letter == 'u') {
        if (!UnicodeEscape(out)) return false;
        continue;
      }
      const std::size_t escape = kEscapeLetters.find(letter);
      if (escape == std::string_view::npos) return false;
      out += kEscapedCharacters[escape];
    }
    return false;
  }

  // Four hex digits after "\u"; -1 when they are not there.
  long HexQuad() {
    // pos_ never exceeds the text size here, so the subtraction cannot wrap.
    if (text_.size() - pos_ < 4) return -1;
    long value = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = HexDigit(text_[pos_ + static_cast<std::size_t>(i)]);
      if (digit < 0) return -1;
      value = value * 16 + digit;
    }
    pos_ += 4;
    return value;
  }

  // After "\u": one code point, or a surrogate pair written as two escapes.
  bool UnicodeEscape(std::string& out) {
    const long unit = HexQuad();
    if (unit < 0) return false;
    char32_t codePoint = static_cast<char32_t>(unit);
    if (unit >= 0xD800 && unit <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
      const std::size_t escape = pos_;
      pos_ += 2;
      const long low = HexQuad();
      if (low < 0) return false;
      if (low >= 0xDC00 && low <= 0xDFFF) {
        codePoint = static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
      } else {
        pos_ = escape;  // the next escape stands on its own
      }
    }
    // An unpaired high surrogate, or a low one on its own, becomes U+FFFD.
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) codePoint = kReplacementCharacter;
    AppendUtf8(out, codePoint);
    return true;
  }

  std::string_view text_;
  const JsonLimits& limits_;
  std::size_t pos_ = 0;
  std::size_t values_ = 0;
};

}  // namespace

// Scans linearly in member order. Arrays and scalars have no members, so they give null.
const JsonValue* JsonValue::Find(std::string_view key) const {
  for (const JsonMember& member : members) {
    if (member.name == key) return &member.value;
  }
  return nullptr;
}

std::string JsonValue::StringAt(std::string_view key) const {
  const JsonValue* value = Find(key);
  return value != nullptr && value->kind == Kind::String ? value->text : std::string();
}

// Uses a fresh Parser per call, which keeps a reference to limits that lives for the call.
std::optional<JsonValue> ParseJson(std::string_view text, const JsonLimits& limits) {
  return Parser(text, limits).Document();
}

}  // namespace tavio
