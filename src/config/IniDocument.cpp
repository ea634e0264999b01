/*
 * Parses INI bytes into a list of lines. Each line keeps its raw bytes and its own line break, and
 * is classed as a section header, key or other, with its name and value decoded to UTF-8. Lookups
 * scan the lines in order, comparing names without regard to ASCII case. Set rewrites or inserts
 * single lines, and Serialize joins raw bytes and breaks, so every untouched line round-trips byte
 * for byte. New lines take the first line break seen in the file.
 */
#include "config/IniDocument.h"

#include <algorithm>

#include "base/TextCodec.h"

namespace tavio {
namespace {

// Only space and tab are blanks; any other whitespace stays part of names and values.
constexpr std::string_view kBlanks = " \t";

// All-blank text gives an empty view; "  a b\t" gives "a b".
std::string_view Trim(std::string_view text) {
  std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// Strips one matching pair of either quote kind: "'x'" gives "x". A lone quote or a mismatched
// pair like "x' is kept as it is.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Each CR or LF becomes a space, so written text can never split into extra lines: "a\r\nb"
// becomes "a  b".
std::string WithoutLineBreaks(std::string_view text) {
  std::string out(text);
  std::replace_if(out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return out;
}

}  // namespace

// A CR LF pair counts as one break; "\n\r" gives two lines. Text after the last break becomes a
// line with an empty lineEnd. A file ending in a break adds no empty line, and empty input gives
// no lines.
IniDocument::IniDocument(std::string_view fileBytes) {
  bool newlineSeen = false;
  std::size_t start = 0;
  while (start < fileBytes.size()) {
    std::size_t end = fileBytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines_.push_back(ParseLine(std::string(fileBytes.substr(start)), {}));
      break;
    }
    std::size_t breakLength = fileBytes.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    std::string lineEnd(fileBytes.substr(end, breakLength));
    if (!newlineSeen) {
      newline_ = lineEnd;
      newlineSeen = true;
    }
    lines_.push_back(ParseLine(std::string(fileBytes.substr(start, end - start)), std::move(lineEnd)));
    start = end + breakLength;
  }
}

// Comments start with ";" after trimming. A header takes the last "]", so "[a]b]" names "a]b". A
// "[" line without "]" is tried as a key. A key splits at its first "=", so values may hold "=": "
// Vol = \"80\" " gives Vol and 80.
IniDocument::Line IniDocument::ParseLine(std::string raw, std::string lineEnd) {
  Line line{std::move(raw), std::move(lineEnd), LineKind::Other, {}, {}};
  // "=", "[", blanks and ";" are never part of a multi-byte GB18030 character
  // at a line start, but "]" can be a trail byte, so the structure is read
  // from the decoded text.
  std::string text = LocalTextToUtf8(line.raw);
  std::string_view body = Trim(text);
  if (body.starts_with(';')) return line;
  if (body.starts_with('[')) {
    if (std::size_t close = body.rfind(']'); close != std::string_view::npos) {
      line.kind = LineKind::Section;
      line.name = Trim(body.substr(1, close - 1));
      return line;
    }
  }
  if (std::size_t equals = body.find('='); equals != std::string_view::npos) {
    line.kind = LineKind::Key;
    line.name = Trim(body.substr(0, equals));
    line.value = Unquote(Trim(body.substr(equals + 1)));
  }
  return line;
}

// The first matching header wins; a later duplicate section is never searched. lines_.size() means
// not found.
std::size_t IniDocument::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == LineKind::Section && EqualsIgnoringAsciiCase(lines_[i].name, section)) return i;
  }
  return lines_.size();
}

// The scan stops at the next header, so only keys of this section match.
std::size_t IniDocument::FindKey(std::size_t sectionLine, std::string_view key) const {
  for (std::size_t i = sectionLine + 1; i < lines_.size() && lines_[i].kind != LineKind::Section; ++i) {
    if (lines_[i].kind == LineKind::Key && EqualsIgnoringAsciiCase(lines_[i].name, key)) return i;
  }
  return lines_.size();
}

// The pointer is into lines_; a later Set that inserts a line may reallocate the vector and leave
// it dangling.
const std::string* IniDocument::Find(std::string_view section, std::string_view key) const {
  std::size_t sectionLine = FindSection(section);
  if (sectionLine == lines_.size()) return nullptr;
  std::size_t keyLine = FindKey(sectionLine, key);
  return keyLine == lines_.size() ? nullptr : &lines_[keyLine].value;
}

void IniDocument::InsertLine(std::size_t at, Line line) {
  // The line before the new one may be a last line without a break.
  if (at > 0 && lines_[at - 1].lineEnd.empty()) lines_[at - 1].lineEnd = newline_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string cleanValue = WithoutLineBreaks(value);
  std::string encodedValue = Utf8ToGb18030(cleanValue);

  std::size_t sectionLine = FindSection(section);
  if (sectionLine == lines_.size()) {
    std::string header = Utf8ToGb18030(WithoutLineBreaks(section));
    header.insert(0, 1, '[');
    header += ']';
    // A missing section is appended at the end and parsed again, so its kind and name are set as
    // they would be when read from a file.
    InsertLine(lines_.size(), ParseLine(std::move(header), newline_));
    sectionLine = lines_.size() - 1;
  }

  if (std::size_t keyLine = FindKey(sectionLine, key); keyLine != lines_.size()) {
    // Keep the stored spelling of the name; "=" never occurs inside a GB18030
    // character, so the raw bytes before it are the name.
    Line& line = lines_[keyLine];
    // Blanks around the name are dropped, so " Key = 1" is rewritten as "Key=2", keeping its
    // break.
    std::string_view storedName = Trim(std::string_view(line.raw).substr(0, line.raw.find('=')));
    line = ParseLine(std::string(storedName) + "=" + encodedValue, std::move(line.lineEnd));
    return;
  }

  // The new key goes after the section's last non-blank line (comments count), so blank lines
  // before the next header stay there.
  std::size_t insertAt = sectionLine + 1;
  for (std::size_t i = sectionLine + 1; i < lines_.size() && lines_[i].kind != LineKind::Section; ++i) {
    if (!Trim(lines_[i].raw).empty()) insertAt = i + 1;
  }
  InsertLine(insertAt, ParseLine(Utf8ToGb18030(WithoutLineBreaks(key)) + "=" + encodedValue, newline_));
}

// A document that was never Set gives back exactly the bytes it was built from.
std::string IniDocument::Serialize() const {
  std::string bytes;
  for (const Line& line : lines_) {
    bytes += line.raw;
    bytes += line.lineEnd;
  }
  return bytes;
}

}  // namespace tavio
