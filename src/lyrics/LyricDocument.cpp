/*
 * Keeps one song's parsed lines sorted by time and grouped into entries, and answers which entry
 * is current at a play position. Load sorts the lines and records in entryStarts_ where each entry
 * begins; every accessor maps a 1-based entry number through entryStarts_ into lines_ and text_.
 */
#include "lyrics/LyricDocument.h"

#include <algorithm>

#include "lyrics/LrcParser.h"

namespace tavio {

void LyricDocument::Load(std::string_view bytes) {
  ParsedLrc parsed = ParseLrc(bytes);
  // The sort must be stable: an unstable one could swap lines that share a time, turning a
  // translation into the entry's own line.
  std::stable_sort(parsed.Lines.begin(), parsed.Lines.end(),
                   [](const TimedText& a, const TimedText& b) { return a.TimeMs < b.TimeMs; });
  text_ = std::move(parsed.Text);
  lines_ = std::move(parsed.Lines);
  offsetMs_ = parsed.OffsetMs;
  still_ = parsed.Still;
  entryStarts_.clear();
  maxTranslations_ = 0;
  for (std::uint32_t i = 0; i < lines_.size(); ++i) {
    // Times 1000, 1000, 1000, 2000 give entryStarts_ {0, 3} and maxTranslations_ 2. Still lines
    // all share kStillLineMs, so still_ forces each into an entry of its own.
    if (i == 0 || still_ || lines_[i].TimeMs != lines_[i - 1].TimeMs) {
      entryStarts_.push_back(i);
    } else {
      maxTranslations_ = std::max<std::size_t>(maxTranslations_, i - entryStarts_.back());
    }
  }
}

LyricLine LyricDocument::Line(std::size_t number) const {
  LyricLine line{LineTimeMs(number), std::string(LineText(number)), {}};
  for (std::size_t k = 0; k < TranslationCount(number); ++k) line.Translations.emplace_back(TranslationText(number, k));
  return line;
}

std::size_t LyricDocument::TranslationCount(std::size_t number) const {
  // Both number 0 (which wraps when 1 is subtracted) and a number past LineCount() make at()
  // throw. The end is the next entry's start, or the end of lines_ for the last entry.
  const std::size_t start = entryStarts_.at(number - 1);
  const std::size_t end = number < entryStarts_.size() ? entryStarts_[number] : lines_.size();
  return end - start - 1;
}

std::string_view LyricDocument::TranslationText(std::size_t number, std::size_t k) const {
  if (k >= TranslationCount(number)) return {};
  return TextOf(lines_[entryStarts_[number - 1] + 1 + k]);
}

std::size_t LyricDocument::CurrentIndex(std::int32_t positionMs) const {
  const std::size_t count = LineCount();
  if (count == 0) return 0;
  // Effective times are sorted, so the first i with t(i) <= pos <= t(i+1) is
  // the entry before the first time >= pos, or entry 1 when pos equals its
  // time. Both sides are 64-bit so an offset cannot overflow a time.
  const std::int64_t position = positionMs;
  auto effective = [this](std::uint32_t start) { return std::int64_t{lines_[start].TimeMs} + offsetMs_; };
  // The offset is the same for every line, so sorting by TimeMs keeps effective times sorted, as
  // partition_point requires. With entries at 1000, 2000 and 3000: position 1500 or 2000 gives
  // entry 1, 1000 gives entry 1 through the equality check, 3000 gives entry 2, and both 500 and
  // 3001 give 0.
  auto firstAtOrAfter = std::partition_point(entryStarts_.begin(), entryStarts_.end(),
                                             [&](std::uint32_t start) { return effective(start) < position; });
  std::size_t next = static_cast<std::size_t>(firstAtOrAfter - entryStarts_.begin());  // 0-based
  if (next == 0 && effective(entryStarts_.front()) == position) next = 1;
  return next == 0 || next >= count ? 0 : next;  // the 1-based number of the entry before
}

CurrentLyric LyricDocument::FindCurrentLine(std::int32_t positionMs) const {
  CurrentLyric answer;
  const std::size_t count = LineCount();
  if (count == 0) return answer;
  answer.Index = CurrentIndex(positionMs);
  if (answer.Index == 0) {
    answer.Current = Line(count);
    return answer;
  }
  answer.Current = Line(answer.Index);
  // CurrentIndex never answers with the last entry's number, so Index + 1 is always a valid entry.
  answer.Next = Line(answer.Index + 1);
  return answer;
}

}  // namespace tavio
