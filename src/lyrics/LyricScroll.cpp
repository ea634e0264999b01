/*
 * Turns the audio position into a lyric clock, then turns that clock into the highlighted entry
 * and the scroll offset using the document's CurrentIndex and entry times. MsUntilLyricChange
 * works out how long that answer stays the same, so redraws can be scheduled. Time sums are done
 * in 64 bits and clamped back to 32. LyricLayout turns a scroll offset into each entry's position
 * on screen.
 */
#include "lyrics/LyricScroll.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavio {
namespace {

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

std::int32_t ClampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp(value, kInt32Min, kInt32Max));
}

std::int64_t EffectiveTime(const LyricDocument& document, std::size_t n) {
  return std::int64_t{document.LineTimeMs(n)} + document.OffsetMs();
}

}  // namespace

int LyricEntryHeight(const LyricDocument& document) {
  // Three translations are capped at two, giving 20 + 2 * 16 = 52 pixels.
  const std::size_t rows = std::min(document.MaxTranslationCount(), kMaxDrawnTranslations);
  return kLyricLineHeight + static_cast<int>(rows) * kLyricTranslationHeight;
}

// An audio position of 1.5 s gives 1750 ms; NaN fails the > test and gives the minimum.
std::int32_t LyricClockMs(double audioSeconds) {
  const double ms = audioSeconds * 1000.0 + kLyricLeadMs;
  if (!(ms > static_cast<double>(kInt32Min))) return static_cast<std::int32_t>(kInt32Min);  // also NaN
  if (ms >= static_cast<double>(kInt32Max)) return static_cast<std::int32_t>(kInt32Max);
  return static_cast<std::int32_t>(ms);  // toward zero
}

LyricScroll ComputeLyricScroll(const LyricDocument& document, std::int32_t clockMs) {
  const std::size_t count = document.LineCount();
  if (count == 0) return {};
  const int height = LyricEntryHeight(document);
  const std::size_t index = document.CurrentIndex(clockMs);
  // Index 0 means either before the first entry (nothing scrolled yet) or past the last entry's
  // time. In the second case the view rests at count * height, as if the last entry had just
  // become current.
  if (index == 0) {
    if (clockMs < EffectiveTime(document, 1)) return {};
    return {count, ClampToInt32(static_cast<std::int64_t>(count) * height)};
  }
  const std::int64_t start = EffectiveTime(document, index);
  const std::int64_t gap = std::int64_t{document.LineTimeMs(index + 1)} - document.LineTimeMs(index);
  // Entries at 1000 and 3000 with height 20 and the clock at 2000 give a fraction of 0.5 and a
  // scroll of 20 + 10 = 30. The gap uses raw times because the offset cancels out.
  const float fraction =
      gap == 0 ? 1.0f : static_cast<float>(static_cast<double>(clockMs - start) / static_cast<double>(gap));
  // Single precision like the fraction, so a whole pixel is reached exactly when it is due.
  const float scroll = static_cast<float>(index) * static_cast<float>(height) + fraction * static_cast<float>(height);
  return {index, ClampToInt32(static_cast<std::int64_t>(std::min(scroll, static_cast<float>(kInt32Max))))};
}

std::int32_t MsUntilLyricChange(const LyricDocument& document, std::int32_t clockMs) {
  if (document.LineCount() == 0) return kNoLyricChange;
  const std::size_t index = document.CurrentIndex(clockMs);
  std::int64_t wait = kNoLyricChange;
  if (index == 0) {
    // Before the first line its start is the next change; after the last there is none.
    const std::int64_t first = EffectiveTime(document, 1);
    // Past the last entry the wait stays kNoLyricChange.
    if (clockMs < first) wait = first - clockMs;
  } else {
    const std::int64_t start = EffectiveTime(document, index);
    const std::int64_t gap = std::int64_t{document.LineTimeMs(index + 1)} - document.LineTimeMs(index);
    // At exactly the next entry's time the earlier entry still wins, so the change comes 1 ms
    // later.
    const std::int64_t nextLine = start + gap + 1;  // the next line takes over after its own time
    wait = nextLine - clockMs;
    if (gap > 0) {
      // The first clock at which (index + fraction) * height reaches the next whole pixel.
      const std::int64_t height = LyricEntryHeight(document);
      const std::int64_t scroll = ComputeLyricScroll(document, clockMs).scrollPx;
      const std::int64_t pixelsIntoLine = scroll + 1 - static_cast<std::int64_t>(index) * height;
      // This is a ceiling division, so the result is the first clock that reaches the next pixel.
      // Continuing the example: scroll 30 gives pixelsIntoLine 11 and 1000 + 22019 / 20 = 2100,
      // where the scroll becomes 31.
      const std::int64_t nextPixel = start + (pixelsIntoLine * gap + height - 1) / height;
      wait = std::min(wait, nextPixel - clockMs);
    }
  }
  // The caller always gets a wait of at least 1 ms and never more than kNoLyricChange.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(wait, 1, kNoLyricChange));
}

std::int64_t LyricLayout::LineTop(std::size_t n, std::int32_t scrollPx) const {
  // With centre 100, height 20 and scroll 60, entry 3's top is 80, so its box ends at the centre.
  return centreY_ + (static_cast<std::int64_t>(n) - 1) * entryHeight_ - scrollPx;
}

std::size_t LyricLayout::FirstDrawnLine(std::int32_t scrollPx) const {
  // With scroll 260 and centre 100 this gives entry 8, whose top is at -20. A negative difference
  // truncates toward zero and becomes 1.
  const std::int64_t first = (std::int64_t{scrollPx} - centreY_) / entryHeight_;  // toward zero
  return first <= 0 ? 1 : static_cast<std::size_t>(first);
}

bool LyricLayout::StartsBelowBottom(std::size_t n, std::int32_t scrollPx) const {
  // This is LineTop >= height_ with centreY_ subtracted from both sides.
  return (static_cast<std::int64_t>(n) - 1) * entryHeight_ - scrollPx >= height_ - centreY_;
}

}  // namespace tavio
