#include "lyrics/LyricScroll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavio {

void PrintTo(const LyricScroll& s, std::ostream* os) { *os << "{line " << s.currentIndex << ", " << s.scrollPx << " px}"; }

namespace {

LyricDocument Document(std::string_view lrc) {
  LyricDocument document;
  document.Load(lrc);
  return document;
}

TEST(LyricScroll, HighlightAndScrollAlongTheSong) {
  struct Case {
    std::string_view lrc;
    std::int32_t clockMs;
    LyricScroll expected;
  };
  constexpr std::string_view kThree = "[00:10.00]one\n[00:12.00]two\n[00:14.00]three\n";
  constexpr std::string_view kOffset = "[offset:1000]\n[00:10.00]one\n[00:12.00]two\n[00:14.00]three\n";
  const Case cases[] = {
      // Audio 10750 ms is clock 11000: half-way from line 1 to line 2.
      {kThree, 11000, {1, 30}},
      {kThree, 12000, {1, 40}},  // line 1 still current, fraction 1
      {kThree, 12001, {2, 40}},  // line 2, fraction 0.0005: the same pixel
      {kThree, 13999, {2, 59}},
      // Before the first line: nothing highlighted, line 1 just below the centre.
      {kThree, 9999, {0, 0}},
      {kThree, -750, {0, 0}},  // a failed position query
      // From the last line's time on it stays highlighted where each line starts.
      {kThree, 14000, {2, 60}},
      {kThree, 14001, {3, 60}},
      {kThree, std::numeric_limits<std::int32_t>::max(), {3, 60}},
      // An offset makes the same lines current 1000 ms later, over the same gap.
      {kOffset, 10999, {0, 0}},
      {kOffset, 11000, {1, 20}},
      {kOffset, 11999, {1, 29}},
      {kOffset, 13000, {1, 40}},
      {kOffset, 13001, {2, 40}},
      // A line with a translation is one entry, one row taller (36 px), and
      // stays current until the next time.
      {"[00:10.00]a\n[00:10.00]b\n[00:12.00]c\n", 10000, {1, 36}},
      {"[00:10.00]a\n[00:10.00]b\n[00:12.00]c\n", 11000, {1, 54}},
      {"[00:10.00]a\n[00:10.00]b\n[00:12.00]c\n", 12001, {2, 72}},
      // A single line is never current by lookup; before and after it behaves as above.
      {"[00:05.00]solo", 4999, {0, 0}},
      {"[00:05.00]solo", 5000, {1, 20}},
      {"", 5000, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lrc << " at " << c.clockMs);
    EXPECT_EQ(ComputeLyricScroll(Document(c.lrc), c.clockMs), c.expected);
  }
}

TEST(LyricScroll, ClockRunsAheadOfTheAudioAndSurvivesBadPositions) {
  const std::pair<double, std::int32_t> cases[] = {
      {10.75, 11000},
      {0.0, 250},
      {-1.0, -750},  // the engine's answer for a freed stream
      {std::nan(""), std::numeric_limits<std::int32_t>::min()},
      {1e12, std::numeric_limits<std::int32_t>::max()},
      {-1e12, std::numeric_limits<std::int32_t>::min()},
  };
  for (const auto& [seconds, clock] : cases) EXPECT_EQ(LyricClockMs(seconds), clock) << seconds;
}

TEST(LyricScroll, NextChangeIsWhenTheAnswerChanges) {
  // Every clock of a stretch around the lines: the answer stays the same until
  // the announced wait has passed, and changes right then.
  for (std::string_view lrc : {"[00:10.00]a\n[00:12.00]b\n[00:13.37]c\n", "[offset:-300]\n[00:10.00]a\n[00:10.00]b\n[00:17.00]c\n",
                               "[00:10.00]a\n[00:10.00]A\n[00:10.00]α\n[00:10.00]-\n[00:11.13]b\n[00:13.00]c\n",
                               "[00:05.00]solo"}) {
    const LyricDocument document = Document(lrc);
    for (std::int32_t clock = 4000; clock < 16000; ++clock) {
      const std::int32_t wait = MsUntilLyricChange(document, clock);
      if (wait == kNoLyricChange) {
        EXPECT_EQ(ComputeLyricScroll(document, clock), ComputeLyricScroll(document, 16000)) << clock;
        continue;
      }
      ASSERT_GE(wait, 1);
      const LyricScroll now = ComputeLyricScroll(document, clock);
      ASSERT_EQ(ComputeLyricScroll(document, clock + wait - 1), now) << lrc << " at " << clock << " wait " << wait;
      ASSERT_NE(ComputeLyricScroll(document, clock + wait), now) << lrc << " at " << clock << " wait " << wait;
    }
  }
  EXPECT_EQ(MsUntilLyricChange(Document(""), 0), kNoLyricChange);
  EXPECT_EQ(MsUntilLyricChange(Document("[00:10.00]a\n[00:12.00]b\n"), 10000), 100) << "a pixel every 2000 / 20 ms";
}

// Entries are as tall as a line and the translation rows of the entry with
// the most, up to two, so a stray run of lines at one time cannot stretch them.
TEST(LyricScroll, EntryHeightFollowsTheMostTranslations) {
  EXPECT_EQ(LyricEntryHeight(Document("[00:01]a\n[00:02]b")), 20);
  EXPECT_EQ(LyricEntryHeight(Document("[00:01]a\n[00:01]A\n[00:02]b")), 36);
  EXPECT_EQ(LyricEntryHeight(Document("[00:01]a\n[00:01]A\n[00:01]α\n[00:01]-\n[00:02]b")), 52);
  EXPECT_EQ(LyricEntryHeight(Document("")), 20);
}

TEST(LyricLayout, DrawsFromOneLineAboveTheTopToTheBottomEdge) {
  const LyricLayout layout(438, kLyricLineHeight);  // the main window's lyrics view
  EXPECT_EQ(layout.CentreY(), 219);
  EXPECT_EQ(layout.LineTop(1, 20), 199);  // a line that just became current ends at the centre
  EXPECT_EQ(layout.LineTop(3, 60), 199);
  const std::pair<std::int32_t, std::size_t> firstLines[] = {{0, 1}, {-40, 1}, {238, 1}, {319, 5}, {1000, 39}};
  for (const auto& [scroll, first] : firstLines) EXPECT_EQ(layout.FirstDrawnLine(scroll), first) << scroll;
  EXPECT_FALSE(layout.StartsBelowBottom(11, 0));
  EXPECT_TRUE(layout.StartsBelowBottom(12, 0));  // its top would be at 439
  EXPECT_FALSE(layout.StartsBelowBottom(12, 20));

  const LyricLayout paired(438, 36);  // lines with one translation each
  EXPECT_EQ(paired.LineTop(1, 36), 183);  // a current entry still ends at the centre
  EXPECT_EQ(paired.FirstDrawnLine(319), 2u);
  EXPECT_TRUE(paired.StartsBelowBottom(8, 0));  // its top would be at 471
}

}  // namespace
}  // namespace tavio
