#pragma once
// The timed lines of one song's LRC lyrics and the lookup of the line that is
// current at a play position. Pure data: file access and drawing are elsewhere.
//
// Lines that share one time tag form one entry: the first is the entry's
// line, the ones after it (in file order) its translations, the usual form of
// lyrics with a translation under each line. Entries are what is numbered,
// looked up, highlighted and scrolled over.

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
  // The texts of the entry's further lines, in file order.
  std::vector<std::string> Translations;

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

  // The number of entries.
  std::size_t LineCount() const { return entryStarts_.size(); }
  // A copy of an entry; number runs from 1 to LineCount().
  LyricLine Line(std::size_t number) const;
  // An entry's time and first line's text without a copy; the text is valid
  // until the next Load. The time tags of one source line share one stored text.
  std::int32_t LineTimeMs(std::size_t number) const { return FirstOf(number).TimeMs; }
  std::string_view LineText(std::size_t number) const { return TextOf(FirstOf(number)); }
  // An entry's translations: their number, and the k-th (0-based) without a copy.
  std::size_t TranslationCount(std::size_t number) const;
  std::string_view TranslationText(std::size_t number, std::size_t k) const;
  // The most translations any entry has.
  std::size_t MaxTranslationCount() const { return maxTranslations_; }
  // Plain lyrics without time tags: every line is an entry of its own, at a
  // time no position reaches, so the text stands still.
  bool Still() const { return still_; }
  // Added to every line's time: a positive offset makes lines current later.
  std::int32_t OffsetMs() const { return offsetMs_; }

  // Entry i is current while Line(i) <= positionMs <= Line(i+1) in effective
  // time (TimeMs + OffsetMs), the first such i winning; so the last entry is
  // never current. CurrentIndex answers with the number alone and copies
  // nothing; FindCurrentLine also copies the two entries.
  std::size_t CurrentIndex(std::int32_t positionMs) const;
  CurrentLyric FindCurrentLine(std::int32_t positionMs) const;

 private:
  const TimedText& FirstOf(std::size_t number) const { return lines_[entryStarts_.at(number - 1)]; }
  std::string_view TextOf(const TimedText& line) const {
    return std::string_view(text_).substr(line.TextStart, line.TextSize);
  }

  // Each source line's text is kept once however many time tags it has, so
  // memory follows the file's size rather than tags times text.
  std::string text_;
  std::vector<TimedText> lines_;           // sorted by TimeMs, ties in file order
  std::vector<std::uint32_t> entryStarts_;  // index in lines_ of each entry's first line
  std::size_t maxTranslations_ = 0;
  std::int32_t offsetMs_ = 0;
  bool still_ = false;
};

}  // namespace tavio
