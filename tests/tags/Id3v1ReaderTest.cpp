/*
 * Tests ReadId3v1 on files that end in a 128-byte block built by Id3v1Block. The tests cover how
 * text fields are trimmed and decoded, how the track and genre bytes become strings, how v1.0 and
 * v1.1 comments differ, how the merge mode treats empty values, and that files without a valid
 * block at the very end return false and leave the TagInfo untouched.
 */
#include "tags/Id3v1Reader.h"

#include <gtest/gtest.h>

#include "TagFixtures.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

using namespace std::string_view_literals;
using namespace std::string_literals;
using test::Id3v11Comment;
using test::Id3v1Block;

class Id3v1ReaderTest : public ::testing::Test {
 protected:
  // Each call overwrites song.mp3, so in a loop every case reads only its own content.
  bool Read(std::string_view content, TagInfo& info) { return ReadId3v1(dir_.write("song.mp3", content), info); }
  test::TempDir dir_;
};

TEST_F(Id3v1ReaderTest, ReadsAllFieldsOfAVersion11Block) {
  TagInfo info;
  std::string audio(300, 'a');
  // The 300 bytes in front prove the block is looked for at the end of the file. Both leading and
  // trailing spaces are trimmed, and genre 17 must read as "Rock".
  ASSERT_TRUE(Read(audio + Id3v1Block("Hello", "Artist  ", "  Album", "2013", Id3v11Comment("nice", 7), 17), info));
  EXPECT_EQ(info.Title, "Hello");
  EXPECT_EQ(info.Artist, "Artist");
  EXPECT_EQ(info.Album, "Album");
  EXPECT_EQ(info.Year, "2013");
  EXPECT_EQ(info.Comment, "nice");
  EXPECT_EQ(info.Track, "7");
  EXPECT_EQ(info.Genre, "Rock");
}

// Only spaces and zero bytes count as padding. Bytes that decode as GB18030 are read that way, and
// other bytes fall back to ISO-8859-1.
TEST_F(Id3v1ReaderTest, TextFields) {
  struct Case {
    std::string_view title;
    std::string_view expected;
  } cases[] = {
      {"Hello", "Hello"},                                                     // zero padded
      {"Hello                         ", "Hello"},                          // blank padded
      {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwxyz0123"},  // 30 bytes, no terminator
      {"\xA1\xA1\xC4\xE3\xBA\xC3\xA1\xA1", "你好"},                          // GBK with full-width blanks
      {"\tHello\t ", "\tHello\t"},                                            // tabs are text, not padding
      {"Caf\xE9 Ol\xE9", "Café Olé"},                                       // not GB18030: ISO-8859-1
  };
  for (const Case& c : cases) {
    TagInfo info;
    ASSERT_TRUE(Read(Id3v1Block(c.title, "", "", "", "", 0), info));
    EXPECT_EQ(info.Title, c.expected) << c.title;
  }
}

// Genre numbers past the table (148 and 255) leave the earlier Genre alone, and the track byte is
// unsigned, so 0xC8 reads as 200.
TEST_F(Id3v1ReaderTest, TrackAndGenreNumbers) {
  struct Case {
    std::uint8_t track, genre;
    std::string_view expectedTrack, expectedGenre;
  } cases[] = {
      {0, 0, "0", "Blues"},   {7, 130, "7", "Terror"},           {0xC8, 147, "200", "Synthpop"},
      {1, 148, "1", "kept"},  {1, 0xFF, "1", "kept"},            {2, 133, "2", "Afro-Punk"},
  };
  for (const Case& c : cases) {
    TagInfo info;
    info.Genre = "kept";
    ASSERT_TRUE(Read(Id3v1Block("t", "", "", "", Id3v11Comment("", c.track), c.genre), info));
    EXPECT_EQ(info.Track, c.expectedTrack);
    EXPECT_EQ(info.Genre, c.expectedGenre);
  }
}

// A 30-byte comment has no zero byte ahead of the track byte, so the whole comment is text and
// Track keeps its old value.
TEST_F(Id3v1ReaderTest, Version10BlockKeepsItsWholeCommentAndHasNoTrack) {
  TagInfo info;
  info.Track = "5";
  ASSERT_TRUE(Read(Id3v1Block("t", "", "", "", "abcdefghijklmnopqrstuvwxyz1234", 0), info));
  EXPECT_EQ(info.Comment, "abcdefghijklmnopqrstuvwxyz1234");
  EXPECT_EQ(info.Track, "5");
}

// By default every field is overwritten, including empty ones, and track 0 becomes "0".
TEST_F(Id3v1ReaderTest, OverwritesWithEmptyValuesUnlessAskedToKeepThem) {
  std::string block = Id3v1Block("New title", "", "", "", Id3v11Comment("", 0), 0xFF);
  TagInfo info;
  info.Artist = "Old artist";
  info.Track = "4";
  ASSERT_TRUE(Read(block, info));
  EXPECT_EQ(info.Title, "New title");
  EXPECT_EQ(info.Artist, "");
  EXPECT_EQ(info.Track, "0");

  info.Artist = "Old artist";
  info.Track = "4";
  // This reopens the same file Read wrote above, now using the KeepWhenEmpty merge.
  auto file = SongFile::Open(dir_ / "song.mp3");
  ASSERT_TRUE(ReadId3v1(*file, info, Id3v1Merge::KeepWhenEmpty));
  EXPECT_EQ(info.Title, "New title");
  EXPECT_EQ(info.Artist, "Old artist");
  EXPECT_EQ(info.Track, "4");  // track 0 means none
}

TEST_F(Id3v1ReaderTest, NoBlockChangesNothing) {
  std::string block = Id3v1Block("t", "a", "", "", "", 1);
  // The cases are: empty content, a bare "TAG", a block one byte short, a block with a wrong first
  // byte, and a valid block followed by trailing bytes.
  for (std::string content : {std::string(), std::string("TAG"), block.substr(0, 127), "x" + block.substr(1),
                              block + "trailing"}) {
    TagInfo info;
    info.Title = "kept";
    EXPECT_FALSE(Read(content, info)) << content.size();
    EXPECT_EQ(info.Title, "kept");
  }
  TagInfo info;
  // A missing path and a directory also return false.
  EXPECT_FALSE(ReadId3v1(dir_ / "missing.mp3", info));
  EXPECT_FALSE(ReadId3v1(dir_.path(), info));
}

}  // namespace
}  // namespace tavio
