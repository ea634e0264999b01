#include "lyrics/LyricDocument.h"

#include <algorithm>

#include "lyrics/LrcParser.h"

namespace tavio {

void LyricDocument::Load(std::string_view bytes) {
  ParsedLrc parsed = ParseLrc(bytes);
  std::stable_sort(parsed.Lines.begin(), parsed.Lines.end(),
                   [](const TimedText& a, const TimedText& b) { return a.TimeMs < b.TimeMs; });
  text_ = std::move(parsed.Text);
  lines_ = std::move(parsed.Lines);
  offsetMs_ = parsed.OffsetMs;
}

CurrentLyric LyricDocument::FindCurrentLine(std::int32_t positionMs) const {
  CurrentLyric answer;
  if (lines_.empty()) return answer;
  // Effective times are sorted, so the first i with t(i) <= pos <= t(i+1) is
  // the line before the first time >= pos, or line 1 when pos equals its time.
  // Both sides are 64-bit so an offset cannot overflow a time.
  const std::int64_t position = positionMs;
  auto effective = [this](const TimedText& line) { return std::int64_t{line.TimeMs} + offsetMs_; };
  auto firstAtOrAfter = std::partition_point(lines_.begin(), lines_.end(),
                                             [&](const TimedText& line) { return effective(line) < position; });
  std::size_t next = static_cast<std::size_t>(firstAtOrAfter - lines_.begin());  // 0-based
  if (next == 0 && effective(lines_.front()) == position) next = 1;
  if (next == 0 || next >= lines_.size()) {
    answer.Current = Line(lines_.size());
    return answer;
  }
  answer.Index = next;  // 1-based number of the line before
  answer.Current = Line(next);
  answer.Next = Line(next + 1);
  return answer;
}

}  // namespace tavio
