#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "lyrics/LrcParser.h"
#include "lyrics/LyricDocument.h"

namespace tavio {
namespace {

using namespace std::string_view_literals;

struct Timed {
  std::int32_t timeMs;
  std::string text;
  friend bool operator==(const Timed&, const Timed&) = default;
};
void PrintTo(const Timed& line, std::ostream* os) { *os << "{" << line.timeMs << ", \"" << line.text << "\"}"; }
using TimedLines = std::vector<Timed>;

std::vector<Timed> Lines(std::string_view lrc) {
  LyricDocument document;
  document.Load(lrc);
  std::vector<Timed> lines;
  for (std::size_t n = 1; n <= document.LineCount(); ++n)
    lines.push_back({document.Line(n).TimeMs, document.Line(n).Text});
  return lines;
}

TEST(LyricDocument, TagScanTable) {
  struct Case {
    std::string_view lrc;
    TimedLines lines;
  };
  const Case cases[] = {
      {"[00:12.34]Hello", {{12340, "Hello"}}},
      // Seconds are single precision and the product is truncated.
      {"[00:02.29]x", {{2289, "x"}}},
      {"[00:00.01]x", {{9, "x"}}},
      {"[01:02]x", {{62000, "x"}}},
      {"[1:2.5]x", {{62500, "x"}}},
      {"[75:00.00]x", {{4500000, "x"}}},
      {"[00:01.500]x", {{1500, "x"}}},
      {"[00:03:45]x", {{3000, "x"}}},  // mm:ss:xx reads ss only
      {"[00:01.00][00:05.00]Chorus", {{1000, "Chorus"}, {5000, "Chorus"}}},
      {"[00:01.00]abc[00:05.00]def", {{1000, "def"}, {5000, "def"}}},
      {"[00:10.00]", {{10000, ""}}},
      {"[00:01.00]  spaced  ", {{1000, "  spaced  "}}},
      // Without any time tag the text is plain, its lines still (tag lines left out).
      {"[ti:Song]\n[ar:Singer]\n[al:Album]\nno brackets", {{kStillLineMs, "no brackets"}}},
      // The first ":" after "[ti" belongs to the second tag: name "ti]Song[00".
      {"[ti]Song[00:01.00]x", {{kStillLineMs, "[ti]Song[00:01.00]x"}}},
      {"[00:-1]x", {{-1000, "x"}}},
      // Sorted by time; lines of one time form one entry, the first in tag order leading.
      {"[00:05]b\n[00:01]a\n[00:05]c", {{1000, "a"}, {5000, "b"}}},
      {"[00:02]x[00:01]x", {{1000, "x"}, {2000, "x"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.lrc), c.lines) << c.lrc;
}

TEST(LyricDocument, UnclosableBracketEndsTheLinesScanKeepingWhatWasRead) {
  struct Case {
    std::string_view lrc;
    TimedLines lines;
  };
  const Case cases[] = {
      {"[00:01]a[00:0", {{1000, "a[00:0"}}},  // truncated tag: ":" without "]"
      {"[00:01]a [sic] b", {{1000, " b"}}},   // "[" without ":" after it
      {"[00:01]a [", {{1000, "a ["}}},        // "[" alone at the end
      {"[00:01][00:02", {{1000, "[00:02"}}},
      {"text [ no close\n[00:03]c", {{3000, "c"}}},  // the next line is read as usual
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.lrc), c.lines) << c.lrc;
}

TEST(LyricDocument, TimesBeyond32BitsClamp) {
  EXPECT_EQ(Lines("[99999999:00]x"), (TimedLines{{INT32_MAX, "x"}}));
  EXPECT_EQ(Lines("[123456789012345678901234567890:00]x"), (TimedLines{{INT32_MAX, "x"}}));
  EXPECT_EQ(Lines("[0:-99999999999]x"), (TimedLines{{INT32_MIN, "x"}}));
  EXPECT_EQ(Lines("[0:1" + std::string(60, '0') + "]x"), (TimedLines{{INT32_MAX, "x"}}));
  LyricDocument document;
  document.Load("[offset:99999999999]\n[00:01]x");
  EXPECT_EQ(document.OffsetMs(), INT32_MAX);
}

TEST(LyricDocument, OffsetTag) {
  struct Case {
    std::string_view lrc;
    std::int32_t offset;
  };
  const Case cases[] = {
      {"[offset:500]", 500},   {"[OFFSET:-200]", -200}, {"[offset:+300]", 300},
      {"[offset:12.7ms]", 12}, {"[offset:abc]", 0},     {"[offset:100]\n[offset:-50]", -50},
      {"[00:01]x", 0},
  };
  for (const Case& c : cases) {
    LyricDocument document;
    document.Load(c.lrc);
    EXPECT_EQ(document.OffsetMs(), c.offset) << c.lrc;
  }
}

TEST(LyricDocument, LoadReplacesEverythingFromTheSongBefore) {
  LyricDocument document;
  document.Load("[offset:500]\n[00:01]a\n[00:02]b");
  document.Load("[00:09]c");
  EXPECT_EQ(document.OffsetMs(), 0);
  ASSERT_EQ(document.LineCount(), 1u);
  EXPECT_EQ(document.Line(1).Text, "c");
  document.Load("");
  EXPECT_EQ(document.LineCount(), 0u);
}

// 6,000 tags before a line's text once took a copy of the text per tag; the
// tags now share one copy.
TEST(LyricDocument, TagsOfOneLineShareOneCopyOfItsText) {
  std::string lrc;
  for (int i = 0; i < 6000; ++i) lrc += "[0:" + std::to_string(i) + "]";
  const std::string text(kMaxLyricLineBytes, 'x');
  lrc += text + "\n[0:6000][0:6001]y";
  LyricDocument document;
  document.Load(lrc);
  ASSERT_EQ(document.LineCount(), 6002u);
  std::set<const char*> copies;
  for (std::size_t n = 1; n <= document.LineCount(); ++n) copies.insert(document.LineText(n).data());
  EXPECT_EQ(copies.size(), 2u);
  EXPECT_EQ(document.LineText(6000), text);
  EXPECT_EQ(document.Line(6000).Text, text);
  EXPECT_EQ(document.FindCurrentLine(6'000'500).Current->Text, "y");
}

// A line of a megabyte under 20,000 time tags (as a lyric server can send)
// keeps its first 512 bytes, cut between characters, once for all its tags.
TEST(LyricDocument, LongLinesAreCutBetweenCharacters) {
  std::string lrc;
  for (int i = 0; i < 20'000; ++i) lrc += "[0:" + std::to_string(i) + "]";
  std::string text = "x";
  while (text.size() < 940'000) text += "歌词";
  lrc += text + "\n" + std::string(2000, 'y');  // a plain line after it is ignored, as before
  LyricDocument document;
  document.Load(lrc);
  ASSERT_EQ(document.LineCount(), 20'000u);
  const std::string_view kept = document.LineText(20'000);
  EXPECT_LE(kept.size(), kMaxLyricLineBytes);
  EXPECT_GE(kept.size(), kMaxLyricLineBytes - 2);
  EXPECT_EQ(kept, std::string_view(text).substr(0, kept.size()));
  EXPECT_EQ((kept.size() - 1) % 3, 0u) << "no character is cut in half";

  document.Load(std::string(3000, 'p') + "\n");
  EXPECT_EQ(document.LineText(1), std::string(kMaxLyricLineBytes, 'p'));
}

TEST(LyricDocument, AFileYieldsAtMostTheLineBoundKeepingTheFirstTags) {
  std::string lrc;
  for (std::size_t i = 0; i < kMaxLyricLines + 10; ++i) lrc += "[0:" + std::to_string(kMaxLyricLines + 10 - i) + "]\n";
  LyricDocument document;
  document.Load(lrc);
  ASSERT_EQ(document.LineCount(), kMaxLyricLines);
  EXPECT_EQ(document.Line(1).TimeMs, 11'000);  // the last ten tags, with times 1 to 10 s, are dropped
}

TEST(LyricDocument, LineEnds) {
  const std::vector<Timed> twoLines{{1000, "a"}, {2000, "b"}};
  EXPECT_EQ(Lines("[00:01]a\n[00:02]b\n"), twoLines);
  EXPECT_EQ(Lines("[00:01]a\r\n[00:02]b\r\n"), twoLines);
  // Old files end lines with a lone CR; each line keeps its own text.
  EXPECT_EQ(Lines("[00:01]a\r[00:02]b\r"), twoLines);
  EXPECT_EQ(Lines("[00:01]a\r\r\n\n[00:02]b"), twoLines);
}

TEST(LyricDocument, Encodings) {
  // The same lyric in UTF-8 and in GBK ("你好" is C4 E3 BA C3 in GBK).
  EXPECT_EQ(Lines("[00:01]你好"), (TimedLines{{1000, "你好"}}));
  EXPECT_EQ(Lines("[00:01]\xC4\xE3\xBA\xC3"sv), (TimedLines{{1000, "你好"}}));
  // A GBK trail byte can be "]" (0x5D), as in "籡" (BB 5D): the scan runs on
  // decoded text, so it cannot end a tag.
  EXPECT_EQ(Lines("[00:01]\xBB\x5D"
                  "x"sv),
            (TimedLines{{1000, "籡x"}}));
  // Characters GBK lacks survive in a UTF-8 file, and a character cut by the
  // end of the file does not turn the whole file into GBK.
  EXPECT_EQ(Lines("[00:01]😀"), (TimedLines{{1000, "😀"}}));
  EXPECT_EQ(Lines("[00:01]é\n[00:02]你\xE5\xA5"sv), (TimedLines{{1000, "é"}, {2000, "你"}}));
  // Neither UTF-8 nor GB18030: that line reads as ISO-8859-1, the others as GBK.
  EXPECT_EQ(Lines("[00:01]caf\xE9\n[00:02]\xC4\xE3"sv), (TimedLines{{1000, "café"}, {2000, "你"}}));
}

TEST(LyricDocument, FindCurrentLineTable) {
  LyricDocument document;
  document.Load("[00:01]one\n[00:03]two\n[00:05]three");
  struct Case {
    std::int32_t position;
    std::size_t index;
    std::string_view current;
    std::string_view next;  // "" for none
  };
  const Case cases[] = {
      {999, 0, "three", ""},     {1000, 1, "one", "two"}, {3000, 1, "one", "two"},     {3001, 2, "two", "three"},
      {5000, 2, "two", "three"}, {5001, 0, "three", ""},  {INT32_MIN, 0, "three", ""}, {INT32_MAX, 0, "three", ""},
  };
  for (const Case& c : cases) {
    CurrentLyric found = document.FindCurrentLine(c.position);
    EXPECT_EQ(found.Index, c.index) << c.position;
    ASSERT_TRUE(found.Current.has_value());
    EXPECT_EQ(found.Current->Text, c.current) << c.position;
    EXPECT_EQ(found.Next ? found.Next->Text : "", c.next) << c.position;
  }
}

TEST(LyricDocument, FindCurrentLineWithOffsetsTiesAndFewLines) {
  LyricDocument document;
  document.Load("[offset:500]\n[00:01]one\n[00:03]two\n[00:05]three");
  EXPECT_EQ(document.FindCurrentLine(1499).Index, 0u);
  EXPECT_EQ(document.FindCurrentLine(1500).Index, 1u);
  EXPECT_EQ(document.FindCurrentLine(3501).Index, 2u);
  document.Load("[offset:-200]\n[00:01]one\n[00:03]two");
  EXPECT_EQ(document.FindCurrentLine(800).Index, 1u);
  EXPECT_EQ(document.FindCurrentLine(799).Index, 0u);
  // A time near the limit plus an offset must not wrap around.
  document.Load("[offset:1000]\n[00:01]a\n[9999999:00]b");
  EXPECT_EQ(document.FindCurrentLine(INT32_MAX).Index, 1u);

  // Three lines at one time are one entry, current until the next time.
  document.Load("[00:01]a\n[00:01]b\n[00:01]c\n[00:03]d");
  ASSERT_EQ(document.LineCount(), 2u);
  for (std::int32_t position : {1000, 1001, 3000}) EXPECT_EQ(document.FindCurrentLine(position).Index, 1u);
  EXPECT_EQ(document.FindCurrentLine(3001).Index, 0u);

  document.Load("[00:01]only");
  for (std::int32_t position : {0, 1000, 2000}) {
    CurrentLyric found = document.FindCurrentLine(position);
    EXPECT_EQ(found.Index, 0u);
    EXPECT_EQ(found.Current->Text, "only");
    EXPECT_FALSE(found.Next.has_value());
  }
  document.Load("");
  EXPECT_FALSE(document.FindCurrentLine(0).Current.has_value());
}

// A line with its translation under the same time tag, the usual form of
// lyrics with a translation: one entry, the translations in file order, and
// files mixing both forms keep their single lines as they were.
TEST(LyricDocument, LinesOfOneTimeFormOneEntryWithTranslations) {
  LyricDocument document;
  document.Load("[00:01.00]晴天\n[00:01.00]Sunny Day\n[00:03.00]only one\n[00:05.00]故事\n[00:05.00]Story\n"
                "[00:05.00]物語\n[00:01.00]late translation");
  ASSERT_EQ(document.LineCount(), 3u);
  EXPECT_EQ(document.Line(1), (LyricLine{1000, "晴天", {"Sunny Day", "late translation"}}));
  EXPECT_EQ(document.Line(2), (LyricLine{3000, "only one", {}}));
  EXPECT_EQ(document.Line(3), (LyricLine{5000, "故事", {"Story", "物語"}}));
  EXPECT_EQ(document.MaxTranslationCount(), 2u);
  EXPECT_EQ(document.TranslationText(3, 1), "物語");
  EXPECT_EQ(document.TranslationText(3, 2), "");
  const CurrentLyric found = document.FindCurrentLine(1500);
  EXPECT_EQ(found.Index, 1u);
  EXPECT_EQ(found.Current->Translations, (std::vector<std::string>{"Sunny Day", "late translation"}));
  EXPECT_EQ(found.Next->Text, "only one");
}

// Lyrics without time tags (plain text, as taggers embed it) stand still:
// every line is its own entry, tags such as [ti:] are left out, none is current.
TEST(LyricDocument, TextWithoutTimeTagsIsStill) {
  LyricDocument document;
  document.Load("[ti:Song]\r\nFirst line\r\n\r\n  \r\nSecond [sic] line\r\nFirst line");
  EXPECT_TRUE(document.Still());
  ASSERT_EQ(document.LineCount(), 3u);
  EXPECT_EQ(document.LineText(1), "First line");
  EXPECT_EQ(document.LineText(2), "Second [sic] line");
  EXPECT_EQ(document.LineText(3), "First line");
  EXPECT_EQ(document.MaxTranslationCount(), 0u);
  EXPECT_EQ(document.FindCurrentLine(60'000).Index, 0u);
  document.Load("[00:01]timed");
  EXPECT_FALSE(document.Still());
  document.Load("[ti:Only tags]\n[ar:Singer]");
  EXPECT_EQ(document.LineCount(), 0u);
}

// The lookup answers what a scan from the first line answers: the first i
// with t(i) <= pos <= t(i+1), else 0.
TEST(LyricDocument, FindCurrentLineAgreesWithALinearScan) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::string lrc = "[offset:" + std::to_string(static_cast<int>(random() % 41) - 20) + "]\n";
    const int lineCount = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < lineCount; ++i) lrc += "[00:00." + std::to_string(random() % 60) + "]x\n";
    LyricDocument document;
    document.Load(lrc);
    for (std::int32_t position = -30; position < 700; position += 7) {
      std::size_t expected = 0;
      for (std::size_t i = 1; i < document.LineCount(); ++i) {
        if (document.Line(i).TimeMs + document.OffsetMs() <= position &&
            position <= document.Line(i + 1).TimeMs + document.OffsetMs()) {
          expected = i;
          break;
        }
      }
      ASSERT_EQ(document.FindCurrentLine(position).Index, expected) << lrc << " at " << position;
    }
  }
}

}  // namespace
}  // namespace tavio
