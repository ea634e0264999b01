#pragma once
// The timed lines of one song's LRC lyrics and the lookup of the line that is
// current at a play position. Pure data: file access and drawing are elsewhere.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lyrics/LrcParser.h"

namespace tavio {

struct LyricLine {
  // Milliseconds from the start of the song as written in the time tag; the
  // document's offset is not applied.
  std::int32_t TimeMs = 0;
  // UTF-8: the source line after its last "]", untrimmed; may be empty.
  std::string Text;

  friend bool operator==(const LyricLine&, const LyricLine&) = default;
};

// The answer of FindCurrentLine. Index is 1-based, 0 when no line is current;
// then Current holds the last line (when there is one) and Next is empty.
struct CurrentLyric {
  std::size_t Index = 0;
  std::optional<LyricLine> Current;
  std::optional<LyricLine> Next;
};

class LyricDocument {
 public:
  // Replaces lines and offset with what the raw bytes of an LRC file hold.
  // Empty bytes (a missing or empty file) leave an empty document, offset 0.
  void Load(std::string_view bytes);

  std::size_t LineCount() const { return lines_.size(); }
  // A copy of a line; number runs from 1 to LineCount().
  LyricLine Line(std::size_t number) const { return {LineTimeMs(number), std::string(LineText(number))}; }
  // A line's time and text without a copy; the text is valid until the next
  // Load. The time tags of one source line share one stored text.
  std::int32_t LineTimeMs(std::size_t number) const { return lines_.at(number - 1).TimeMs; }
  std::string_view LineText(std::size_t number) const {
    const TimedText& line = lines_.at(number - 1);
    return std::string_view(text_).substr(line.TextStart, line.TextSize);
  }
  // Added to every line's time: a positive offset makes lines current later.
  std::int32_t OffsetMs() const { return offsetMs_; }

  // Line i is current while Line(i) <= positionMs <= Line(i+1) in effective
  // time (TimeMs + OffsetMs), the first such i winning; so the last line is
  // never current. Allocates nothing beyond the two copies it returns.
  CurrentLyric FindCurrentLine(std::int32_t positionMs) const;

 private:
  // Each source line's text is kept once however many time tags it has, so
  // memory follows the file's size rather than tags times text.
  std::string text_;
  std::vector<TimedText> lines_;  // sorted by TimeMs, ties in file order
  std::int32_t offsetMs_ = 0;
};

}  // namespace tavio
