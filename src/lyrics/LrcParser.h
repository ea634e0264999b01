#pragma once
// The LRC grammar: decoding a lyric file's bytes and scanning its tags.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace tavio {

// The largest lyric file the player reads; real ones are a few kilobytes.
inline constexpr std::size_t kMaxLyricFileBytes = std::size_t{4} << 20;
// The longest text a line keeps, in UTF-8 bytes; the rest is dropped at a
// character boundary. A sung line is a few dozen characters; this stops lines
// built to make every repaint lay out a megabyte of text.
inline constexpr std::size_t kMaxLyricLineBytes = 512;
// Time tags a file may produce; later ones are dropped. A song has a few
// hundred lines, so this only stops files built to exhaust memory.
inline constexpr std::size_t kMaxLyricLines = 20'000;

// A time tag as stored: its line's text is the TextSize bytes at TextStart of
// the text that holds all lines (ParsedLrc::Text, then the document's).
struct TimedText {
  std::int32_t TimeMs = 0;
  std::uint32_t TextStart = 0;
  std::uint32_t TextSize = 0;
};

// The time of still lines: later than any position, so none becomes current.
inline constexpr std::int32_t kStillLineMs = std::numeric_limits<std::int32_t>::max();

struct ParsedLrc {
  std::string Text;              // the texts of the lines with time tags, each once
  std::vector<TimedText> Lines;  // in tag order, not yet sorted; they point into Text
  std::int32_t OffsetMs = 0;
  // The text had no time tag: Lines are its non-blank lines that are not
  // tags (such as "[ti:...]"), in order, each at kStillLineMs: plain lyrics,
  // shown without following the song.
  bool Still = false;
};

// Every time tag of every line in file order (up to kMaxLyricLines), and the
// last "offset" tag; for text without time tags, its plain lines (Still).
//
// The file is UTF-8 when its bytes are valid UTF-8 (a character cut short by
// the end of the file is dropped); otherwise each line is GB18030, or
// ISO-8859-1 when it is not valid GB18030, so one broken line does not spoil
// the others. CR LF, LF and a lone CR all end a line.
ParsedLrc ParseLrc(std::string_view bytes);

}  // namespace tavio
