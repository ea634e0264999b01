#pragma once
// Where the lyrics view stands at a play position: which line is highlighted
// and how far the text has scrolled, plus the geometry of the drawn lines.
// Pure arithmetic, so the view's behaviour can be checked without a window.
//
// Entry n (1-based) is drawn with its top at centreY + (n - 1) * height -
// scrollPx, height being the document's entry height. An entry that has just
// become current has scrollPx = n * height, so its box ends at the centre; it
// glides up one entry height until the next entry takes over.

#include <cstddef>
#include <cstdint>
#include <limits>

#include "lyrics/LyricDocument.h"

namespace tavio {

inline constexpr int kLyricLineHeight = 20;
// Each translation drawn under a line adds a row of this height.
inline constexpr int kLyricTranslationHeight = 16;
// Translations beyond these are not drawn.
inline constexpr std::size_t kMaxDrawnTranslations = 2;

// The height of every entry of a document: a line, and a row for each
// translation of the entry with the most (up to kMaxDrawnTranslations), so
// lyrics without translations keep the line height.
int LyricEntryHeight(const LyricDocument& document);
// The lyrics run this far ahead of the audio, so a line is up before it is sung.
inline constexpr int kLyricLeadMs = 250;

// The lyric clock for an audio position in seconds: trunc(seconds * 1000 + 250),
// clamped to 32 bits. A failed position query (negative seconds, NaN) lies
// before every line.
std::int32_t LyricClockMs(double audioSeconds);

struct LyricScroll {
  std::size_t currentIndex = 0;  // highlighted line, 0 for none
  std::int32_t scrollPx = 0;
  friend bool operator==(const LyricScroll&, const LyricScroll&) = default;
};

// Current entry i with fraction f = (pos - start(i)) / (time(i+1) - time(i)) of
// the way to the next entry gives scrollPx = trunc((i + f) * LyricEntryHeight).
// Two lines at the same time give f = 1. Before the first line nothing is
// highlighted and the first line rests just below the centre (scrollPx 0);
// from the last line's time on the last line stays highlighted where every
// line starts, so the song's last line is shown like the others.
LyricScroll ComputeLyricScroll(const LyricDocument& document, std::int32_t clockMs);

// Milliseconds of the lyric clock from clockMs until ComputeLyricScroll next
// gives a different answer (the text moves a pixel or the highlight moves on),
// at least 1; kNoLyricChange when nothing changes any more at normal play.
inline constexpr std::int32_t kNoLyricChange = std::numeric_limits<std::int32_t>::max();
std::int32_t MsUntilLyricChange(const LyricDocument& document, std::int32_t clockMs);

// The vertical layout of the view's entries for a view height.
class LyricLayout {
 public:
  LyricLayout(int height, int entryHeight) : height_(height), centreY_(height / 2), entryHeight_(entryHeight) {}

  int CentreY() const { return centreY_; }
  // Top edge of line n.
  std::int64_t LineTop(std::size_t n, std::int32_t scrollPx) const;
  // The first line worth drawing: the one at most one line above the top edge, at least 1.
  std::size_t FirstDrawnLine(std::int32_t scrollPx) const;
  // Whether line n starts at or below the bottom edge, which ends the drawing.
  bool StartsBelowBottom(std::size_t n, std::int32_t scrollPx) const;

 private:
  int height_;
  int centreY_;
  int entryHeight_;
};

}  // namespace tavio
