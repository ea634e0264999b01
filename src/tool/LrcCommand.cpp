// tavio-tool lrc: shows how the player reads an LRC file and which line it
// highlights at given play positions, as one JSON object.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "lyrics/LrcParser.h"
#include "lyrics/LyricDocument.h"
#include "tool/Command.h"
#include "tool/ToolFiles.h"

namespace tavio::tool {

int RunLrc(Args args);
extern constinit const Command kLrcCommand{"lrc", "FILE [POS_MS ...]", RunLrc};

namespace {

// Output is written in pieces of about this size: a line's text appears once
// per time tag, so the whole answer can be far larger than the file.
constexpr std::size_t kOutputChunk = std::size_t{64} << 10;

// A JSON string literal; the text is valid UTF-8, so only quotes, backslashes
// and control characters need escapes.
std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string JsonTextOrNull(const std::optional<LyricLine>& line) { return line ? JsonString(line->Text) : "null"; }

}  // namespace

int RunLrc(Args args) {
  if (args.empty()) return UsageError(kLrcCommand);
  std::vector<std::int32_t> positions;
  for (std::string_view arg : args.subspan(1)) {
    std::int32_t position = 0;
    if (!ParseNumber(arg, position)) return UsageError(kLrcCommand);
    positions.push_back(position);
  }
  std::optional<std::string> bytes = ReadInputFile(args[0], kMaxLyricFileBytes);
  if (!bytes) return 1;

  LyricDocument document;
  document.Load(*bytes);
  std::string json = "{\"offset\": " + std::to_string(document.OffsetMs()) + ", \"lines\": [";
  auto flushWhenFull = [&json] {
    if (json.size() < kOutputChunk) return true;
    bool written = WriteStandardOutput(json);
    json.clear();
    return written;
  };
  for (std::size_t n = 1; n <= document.LineCount(); ++n) {
    const LyricLine line = document.Line(n);
    json += (n > 1 ? ", [" : "[") + std::to_string(line.TimeMs) + ", " + JsonString(line.Text);
    for (const std::string& translation : line.Translations) json += ", " + JsonString(translation);
    json += "]";
    if (!flushWhenFull()) return 1;
  }
  json += "], \"lookups\": [";
  for (std::size_t i = 0; i < positions.size(); ++i) {
    CurrentLyric found = document.FindCurrentLine(positions[i]);
    json += (i > 0 ? ", [" : "[") + std::to_string(positions[i]) + ", " + std::to_string(found.Index) + ", " +
            JsonTextOrNull(found.Current) + ", " + JsonTextOrNull(found.Next) + "]";
    if (!flushWhenFull()) return 1;
  }
  json += "]}\n";
  return WriteStandardOutput(json) ? 0 : 1;
}

}  // namespace tavio::tool
