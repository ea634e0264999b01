#pragma once
// One INI file as the Windows profile functions see it, kept line by line so a
// rewrite changes only the line of the key written.
//
// Reading: a line whose first non-blank character is "[" and which holds a
// "]" opens a section named by the text between "[" and the last "]"; a line
// holding "=" is a key, named by the text before the first "=" and valued by
// the text after it; blanks around names and values are dropped, and a value
// enclosed in matching single or double quotes loses them. Lines starting with
// ";" and all other lines are kept but never match. Names are compared without
// regard to ASCII case; the first matching section and, inside it, the first
// matching key win. CR LF, LF and a lone CR all end a line.
//
// The bytes are in the local code page (GB18030); each line is decoded on its
// own, so one line that is not GB18030 (read as ISO-8859-1) spoils nothing
// else. Names and values in this interface are UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace tavio {

class IniDocument {
 public:
  IniDocument() = default;
  explicit IniDocument(std::string_view fileBytes);

  // The value of the first matching key of the first matching section, or
  // nullptr when either is missing.
  const std::string* Find(std::string_view section, std::string_view key) const;

  // Replaces the value of an existing key in place (the line keeps its stored
  // name), appends a new key after the last non-blank line of its section, or
  // appends a new section to the end of the file. Line breaks inside the value
  // become spaces, so a value can never add lines of its own.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  // The file bytes: unchanged lines exactly as read.
  std::string Serialize() const;

 private:
  enum class LineKind { Other, Section, Key };
  struct Line {
    std::string raw;       // bytes without the line break
    std::string lineEnd;   // "\r\n", "\n", "\r", or empty on a last line without one
    LineKind kind = LineKind::Other;
    std::string name;      // UTF-8, trimmed: section or key name
    std::string value;     // UTF-8, trimmed and unquoted: key value
  };

  static Line ParseLine(std::string raw, std::string lineEnd);
  // Index of the first section line named section, or lines_.size().
  std::size_t FindSection(std::string_view section) const;
  // Index of the first key line named key inside the section starting at
  // sectionLine (lines_.size() for none), or lines_.size().
  std::size_t FindKey(std::size_t sectionLine, std::string_view key) const;
  void InsertLine(std::size_t at, Line line);

  std::vector<Line> lines_;
  std::string newline_ = "\r\n";  // the file's own line break, used for new lines
};

}  // namespace tavio
