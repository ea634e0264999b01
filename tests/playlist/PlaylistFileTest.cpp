/*
 * Tests the playlist file format: lines of title|time|path ending in CRLF, stored in GB18030.
 * ParsePlaylist reads it and SerializePlaylist writes it, and PlaylistCanHoldPath decides which
 * paths can be written so that they read back unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TextCodec.h"
#include "playlist/PlaylistFile.h"

namespace tavio {
namespace {

// Joins the fields with "/" so each entry compares as one string; a path's leading slash therefore
// shows doubled, as in "a/03:45//m/a.mp3".
std::vector<std::string> Titles(const std::vector<PlaylistEntry>& entries) {
  std::vector<std::string> titles;
  for (const auto& entry : entries) titles.push_back(entry.title + "/" + entry.time + "/" + entry.path);
  return titles;
}

TEST(PlaylistFileTest, KeepsExactlyTheLinesOfThreeFields) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> expected;
  };
  // Only lines with exactly three fields are kept. A bare LF does not split, so "a|1|x\nb|2|y" is
  // one five-field line and yields nothing. In the NUL case the first 10 bytes end in "b|2", and
  // parsing stops at the NUL, so that partial line is dropped.
  const std::vector<Case> cases = {
      {"two lines", "a|03:45|/m/a.mp3\r\nb|00:03|/m/b.mp3\r\n", {"a/03:45//m/a.mp3", "b/00:03//m/b.mp3"}},
      {"last line without line end", "a|1|x\r\nb|2|y", {"a/1/x", "b/2/y"}},
      {"two and four fields are skipped", "a|b\r\na|b|c|d\r\nok|1|p\r\n", {"ok/1/p"}},
      {"empty time is kept", "a||c\r\n", {"a//c"}},
      {"a bare LF does not end a line", "a|1|x\nb|2|y\r\n", {}},
      {"text ends at the first NUL", "a|1|x\r\nb|2|y", {"a/1/x", "b/2/y"}},
      {"NUL cuts the rest", std::string("a|1|x\r\nb|2", 10) + std::string(1, '\0') + "|y\r\n", {"a/1/x"}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Titles(ParsePlaylist(c.bytes)), c.expected) << c.name;
  }
}

TEST(PlaylistFileTest, ReadsAndWritesTheLocalCodePage) {
  const std::string utf8 = "歌曲|03:45|/音乐/歌曲.mp3\r\n";
  const std::string gb = Utf8ToGb18030(utf8);
  // Ensures the bytes really changed, so the round trip below exercises the conversion rather than
  // passing on unchanged text.
  ASSERT_NE(gb, utf8);
  const auto entries = ParsePlaylist(gb);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].title, "歌曲");
  EXPECT_EQ(entries[0].path, "/音乐/歌曲.mp3");
  EXPECT_EQ(SerializePlaylist(entries), gb);
}

TEST(PlaylistFileTest, ACharacterWhoseTrailByteIsTheBarStaysWhole) {
  // "珅" is 0xAB 0x7C in GB18030: its second byte is the code of "|".
  const std::string title = "\xE7\x8F\x85";
  ASSERT_EQ(Utf8ToGb18030(title), "\xAB\x7C");
  // A split on raw bytes would cut this title at its second byte and leave four fields, dropping
  // the entry. One entry with the whole title shows the line is split only after decoding.
  const auto entries = ParsePlaylist(SerializePlaylist(std::vector<PlaylistEntry>{{title, "01:00", "/m/x.mp3"}}));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].title, title);
}

TEST(PlaylistFileTest, DisplayTextsThatWouldBreakTheLineAreMadeSafe) {
  const std::vector<PlaylistEntry> written = {{"a|b\r\nc", "0|1", "/m/a.mp3"}, {"next", "02:00", "/m/n.mp3"}};
  // Writing replaces "|" with a full-width bar, and CR and LF each with a space. So "a|b\r\nc"
  // reads back as "a｜b  c" with two spaces, and the following entry stays separate.
  const auto read = ParsePlaylist(SerializePlaylist(written));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].title, "a｜b  c");
  EXPECT_EQ(read[0].time, "0｜1");
  EXPECT_EQ(read[1].title, "next");
}

TEST(PlaylistFileTest, UnreadableBytesFallBackWithoutLosingOtherLines) {
  // 0xFF never starts a GB18030 character.
  const std::string bytes = std::string("\xFF""caf|1|x\r\n") + Utf8ToGb18030("好|2|y\r\n");
  // The undecodable line falls back on its own, and the 0xFF byte comes back as "ÿ". The next line
  // is still decoded from GB18030.
  const auto entries = ParsePlaylist(bytes);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].title, "ÿcaf");
  EXPECT_EQ(entries[1].title, "好");
}

TEST(PlaylistFileTest, HoldsOnlyPathsThatReadBackTheSame) {
  struct Case {
    std::string path;
    bool holdable;
  };
  // Refused paths include a bar, a newline and a NUL, which would split or cut the line. They also
  // include a non-UTF-8 byte and characters the converter cannot write in GB18030.
  const Case cases[] = {
      {"/音乐/歌曲.mp3", true},
      {"/m/a|b.mp3", false},
      {"/m/a\nb.mp3", false},
      {std::string("/m/a\0b.mp3", 9), false},
      {"/m/caf\xE9.mp3", false},             // Latin-1, not UTF-8
      {"/m/\xEE\x9E\x8D\xEE\x9E\x8E.mp3", false},  // U+E78D U+E78E: no GB18030 form in the converter
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaylistCanHoldPath(c.path), c.holdable) << c.path;
    // Only holdable paths are written out and read back, to prove they come back identical.
    if (!c.holdable) continue;
    const auto read = ParsePlaylist(SerializePlaylist(std::vector<PlaylistEntry>{{"t", "1", c.path}}));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].path, c.path);
  }
}

}  // namespace
}  // namespace tavio
