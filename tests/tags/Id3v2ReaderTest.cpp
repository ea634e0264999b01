/*
 * Tests ReadId3v2 on files whose tags are built by Id3v2Tag, Id3v2Frame and Id3v2Text. They check
 * which frames fill which TagInfo fields in versions 2.2 to 2.4, how picture bytes are cut out of
 * PIC and APIC frames, syncsafe and plain frame sizes, extended headers, unsynchronisation, and
 * frame flags. They also check where the frame walk stops, that truncated or oversized tags read
 * only what fits, and that only the first 64 MiB of a tag is read.
 */
#include "tags/Id3v2Reader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TagFixtures.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

using namespace std::string_view_literals;
using namespace std::string_literals;
using test::Id3v2Frame;
using test::Id3v2Tag;
using test::Id3v2Text;

// Copies the picture bytes into a string so they compare directly with literals.
std::string PictureText(const TagInfo& info) {
  return std::string(reinterpret_cast<const char*>(info.Picture.data()), info.Picture.size());
}

class Id3v2ReaderTest : public ::testing::Test {
 protected:
  // The EXPECT makes every test fail unless the tag is found, including truncated ones.
  TagInfo Read(std::string_view content) {
    TagInfo info;
    EXPECT_TRUE(ReadId3v2(dir_.write("song.mp3", content), info));
    return info;
  }
  test::TempDir dir_;
};

TEST_F(Id3v2ReaderTest, ReadsEveryMappedFrameOfVersion23) {
  std::string frames = Id3v2Text(3, "TIT2", "Title") + Id3v2Text(3, "TPE1", "Artist") + Id3v2Text(3, "TALB", "Album") +
                       Id3v2Frame(3, "COMM", "\0engdesc\0Comment"sv) + Id3v2Text(3, "TRCK", "3/12") +
                       Id3v2Text(3, "TYER", "2013") + Id3v2Text(3, "TCOM", "Composer") +
                       Id3v2Text(3, "TENC", "Encoder") + Id3v2Text(3, "TCOP", "(c)") +
                       Id3v2Frame(3, "WXXX", "\0\0http://a.example/"sv) + Id3v2Text(3, "TCON", "(13)") +
                       Id3v2Frame(3, "USLT", "\0eng\0[00:01]la"sv) + Id3v2Text(3, "TXXX", "ignored");
  // 64 bytes of padding and two MPEG frames follow the tag. TXXX maps to no field, and TRCK keeps
  // its "3/12" form.
  TagInfo info = Read(Id3v2Tag(3, frames, 64) + test::MpegFrames(2));
  EXPECT_EQ(info.Title, "Title");
  EXPECT_EQ(info.Artist, "Artist");
  EXPECT_EQ(info.Album, "Album");
  EXPECT_EQ(info.Comment, "Comment");
  EXPECT_EQ(info.Track, "3/12");
  EXPECT_EQ(info.Year, "2013");
  EXPECT_EQ(info.Composer, "Composer");
  EXPECT_EQ(info.Encoding, "Encoder");
  EXPECT_EQ(info.Copyright, "(c)");
  EXPECT_EQ(info.Url, "http://a.example/");
  EXPECT_EQ(info.Genre, "(13)");  // kept as stored
  EXPECT_EQ(info.Lyrics, "[00:01]la");
}

TEST_F(Id3v2ReaderTest, Version22FramesAndPicture) {
  // A v2.2 PIC frame holds an encoding byte, a three-character format, a picture type, and a
  // terminated description before the data.
  std::string frames = Id3v2Text(2, "TT2", "Title") + Id3v2Text(2, "TP1", "Artist") +
                       Id3v2Frame(2, "COM", "\0XXX\0note"sv) + Id3v2Frame(2, "PIC", "\0JPG\x03\0JPEGDATA"sv);
  TagInfo info = Read(Id3v2Tag(2, frames));
  EXPECT_EQ(info.Title, "Title");
  EXPECT_EQ(info.Artist, "Artist");
  EXPECT_EQ(info.Comment, "note");
  EXPECT_EQ(PictureText(info), "JPEGDATA");
}

TEST_F(Id3v2ReaderTest, PictureIsWhatFollowsMimeTypeTypeAndDescription) {
  struct Case {
    std::string_view content;
    std::string_view picture;
  } cases[] = {
      {"\0image/png\0\x03\0PNGDATA"sv, "PNGDATA"},
      {"\0image/jpeg\0\x03\0JPEGDATA"sv, "JPEGDATA"},
      {"\0image/webp\0\x03" "Front cover\0WEBP"sv, "WEBP"},
      {"\x01image/jpeg\0\x03\xFF\xFE" "c\0\0\0JPEG"sv, "JPEG"},  // UTF-16 description
      {"\0-->\0\x03\0http://x"sv, "http://x"},
      {"\0image/png"sv, ""},  // cut inside the MIME type
  };
  for (const Case& c : cases) {
    TagInfo info = Read(Id3v2Tag(3, Id3v2Frame(3, "APIC", c.content)));
    EXPECT_EQ(PictureText(info), c.picture) << testing::PrintToString(c.content);
  }
}

TEST_F(Id3v2ReaderTest, Version24SizesAreSyncsafe) {
  // The 201 bytes are 1 encoding byte plus 200 characters. In 7-bit groups, 201 = 1 * 128 + 73,
  // giving 00 00 01 49. Read as plain, those bytes give 0x149 = 329.
  std::string title(200, 't');  // 201 content bytes: syncsafe 00 00 01 49, plain would be 329
  std::string tag = Id3v2Tag(4, Id3v2Text(4, "TIT2", title) + Id3v2Text(4, "TPE1", "Artist"), 100);
  // The 10-byte header and the 4-byte frame ID put the size field at offset 14.
  ASSERT_EQ(tag.substr(14, 4), "\x00\x00\x01\x49"sv);
  TagInfo info = Read(tag);
  EXPECT_EQ(info.Title, title);
  EXPECT_EQ(info.Artist, "Artist");
}

TEST_F(Id3v2ReaderTest, Version24PlainSizesOfOldWritersStillRead) {
  std::string title(255, 't');  // 256 content bytes stored plain: 00 00 01 00, which syncsafe reads as 128
  std::string frames = "TIT2" + test::Be32(256) + std::string(2, '\0') + '\0' + title + Id3v2Text(4, "TPE1", "Artist");
  TagInfo info = Read(Id3v2Tag(4, frames, 10));
  EXPECT_EQ(info.Title, title);
  EXPECT_EQ(info.Artist, "Artist");

  // The 129 bytes are one encoding byte plus 128 characters, which is 0x81. Its low byte has the
  // high bit set, which no syncsafe size can have, and the artist after it must still be read.
  std::string highBit = "TIT2" + test::Be32(0x80 + 1) + std::string(2, '\0') + '\0' + std::string(0x80, 'h');
  EXPECT_EQ(Read(Id3v2Tag(4, highBit + Id3v2Text(4, "TPE1", "A"))).Artist, "A");
}

TEST_F(Id3v2ReaderTest, RecordingTimeFillsYearOnlyInVersion24WithoutTyer) {
  // TDRC fills Year only in 2.4 and only when no TYER is present, whichever frame comes first.
  EXPECT_EQ(Read(Id3v2Tag(4, Id3v2Text(4, "TDRC", "2014"))).Year, "2014");
  EXPECT_EQ(Read(Id3v2Tag(4, Id3v2Text(4, "TYER", "2013") + Id3v2Text(4, "TDRC", "2014"))).Year, "2013");
  EXPECT_EQ(Read(Id3v2Tag(3, Id3v2Text(3, "TDRC", "2014"))).Year, "");
}

TEST_F(Id3v2ReaderTest, LastOfRepeatedFramesWins) {
  TagInfo info = Read(Id3v2Tag(3, Id3v2Text(3, "TIT2", "First") + Id3v2Text(3, "TIT2", "Second")));
  EXPECT_EQ(info.Title, "Second");
}

TEST_F(Id3v2ReaderTest, ExtendedHeaderIsSkipped) {
  // With header flag 0x40, the v2.3 extended-header size of 6 excludes its own four bytes. The
  // v2.4 syncsafe size of 6 includes them, followed by a flag-byte count of 1 and a zero flag
  // byte.
  std::string v23 = test::Be32(6) + std::string(6, '\0');
  EXPECT_EQ(Read(Id3v2Tag(3, v23 + Id3v2Text(3, "TIT2", "Three"), 0, 0x40)).Title, "Three");
  std::string v24 = test::Syncsafe(6) + "\x01\x00"s;
  EXPECT_EQ(Read(Id3v2Tag(4, v24 + Id3v2Text(4, "TIT2", "Four"), 0, 0x40)).Title, "Four");
}

TEST_F(Id3v2ReaderTest, UnsynchronisedTagsAndFrames) {
  // 2.3 unsynchronises the whole tag: FF E0 of the picture was stored as FF 00 E0.
  std::string picture = "\0image/jpeg\0\x03\0\xFF\xD8\xFF\xE0"s;
  std::string stored = "\0image/jpeg\0\x03\0\xFF\x00\xD8\xFF\x00\xE0"s;
  // Under the 2.3 header flag 0x80, the frame size counts the decoded bytes, because the whole tag
  // is restored before frames are read.
  std::string v23 = "APIC" + test::Be32(static_cast<std::uint32_t>(picture.size())) + std::string(2, '\0') + stored;
  EXPECT_EQ(PictureText(Read(Id3v2Tag(3, v23, 0, 0x80))), "\xFF\xD8\xFF\xE0");
  // 2.4 marks the frame; its size counts the stored bytes.
  std::string v24 = "APIC" + test::Syncsafe(static_cast<std::uint32_t>(stored.size())) + "\x00\x02"s + stored;
  EXPECT_EQ(PictureText(Read(Id3v2Tag(4, v24))), "\xFF\xD8\xFF\xE0");
}

TEST_F(Id3v2ReaderTest, FrameFlagsOfVersion24) {
  // Frame flag 0x01 puts a 4-byte data length ahead of the content, and the frame size of 10
  // counts it: 4 plus 6.
  std::string withLength = "TIT2" + test::Syncsafe(10) + "\x00\x01"s + test::Syncsafe(6) + '\0' + "Title";
  EXPECT_EQ(Read(Id3v2Tag(4, withLength)).Title, "Title");
  // A frame flagged 0x08 is not decoded, so the title stays empty.
  std::string compressed = "TIT2" + test::Syncsafe(6) + "\x00\x08"s + '\0' + "xxxxx";
  EXPECT_EQ(Read(Id3v2Tag(4, compressed + Id3v2Text(4, "TPE1", "A"))).Title, "");
}

TEST_F(Id3v2ReaderTest, FrameWalkStopsAtPaddingTagEndAndOversizedFrames) {
  // Audio behind the tag that looks like a frame is never read as one.
  std::string audio = Id3v2Text(3, "TPE1", "From audio");
  EXPECT_EQ(Read(Id3v2Tag(3, Id3v2Text(3, "TIT2", "T")) + audio).Artist, "");
  // Padding ends the walk even if frame-like bytes follow inside the tag.
  std::string tag = Id3v2Tag(3, Id3v2Text(3, "TIT2", "T") + std::string(10, '\0') + Id3v2Text(3, "TPE1", "Hidden"));
  EXPECT_EQ(Read(tag).Artist, "");
  // A frame running past the tag end.
  std::string oversized = "TIT2" + test::Be32(1000) + std::string(2, '\0') + "\0Title";
  EXPECT_EQ(Read(Id3v2Tag(3, oversized) + std::string(2000, 'x')).Title, "");
  // Sizes with the sign bit set.
  std::string negative = "TIT2" + test::Be32(0xFFFFFFF0) + std::string(2, '\0') + "\0Title";
  EXPECT_EQ(Read(Id3v2Tag(3, negative)).Title, "");
  // Zero-sized frames are stepped over.
  std::string empty = "TIT2" + test::Be32(0) + std::string(2, '\0') + Id3v2Text(3, "TPE1", "After");
  EXPECT_EQ(Read(Id3v2Tag(3, empty)).Artist, "After");
}

TEST_F(Id3v2ReaderTest, TruncatedAndHostileTags) {
  std::string frames = Id3v2Text(3, "TIT2", "Title") + Id3v2Text(3, "TPE1", "Artist");
  std::string tag = Id3v2Tag(3, frames);
  // Every prefix from 3 bytes up still counts as a found tag, but a frame cut anywhere is dropped.
  for (std::size_t cut = 3; cut < tag.size(); ++cut) {
    EXPECT_EQ(Read(tag.substr(0, cut)).Artist, "") << cut;  // the cut frame is not read
  }
  // A tag that claims 256 MB in a short file.
  EXPECT_EQ(Read("ID3\x03\x00\x00\x7F\x7F\x7F\x7F"s + frames).Artist, "Artist");
  // Flag 0x40 announces an extended header whose syncsafe size is 0x0FFFFFFF, so no title can be
  // found.
  EXPECT_EQ(Read("ID3\x04\x00\x40\x00\x00\x00\x20"s + test::Syncsafe(0x0FFFFFFF)).Title, "");
}

// A tag may declare 256 MiB; only its first 64 MiB are read, so a hostile
// file costs at most that much memory. Here a 70 MiB private frame (a hole
// in a sparse file) pushes the artist past the limit.
TEST_F(Id3v2ReaderTest, OnlyTheFirst64MiBOfATagAreRead) {
  // 70 MiB is below the 28-bit syncsafe limit, so tagSize can still be written in the header.
  constexpr std::uint32_t kHuge = 70u << 20;
  const std::string head = Id3v2Text(3, "TIT2", "Title") + "PRIV" + test::Be32(kHuge) + std::string(2, '\0');
  const std::string tail = Id3v2Text(3, "TPE1", "Artist");
  const std::uint32_t tagSize = static_cast<std::uint32_t>(head.size() + kHuge + tail.size());
  const std::filesystem::path file = dir_.write("huge.mp3", "ID3\x03\x00\x00"s + test::Syncsafe(tagSize) + head);
  // resize_file fills the frame body with zero bytes, and the artist frame is appended after it,
  // past the 64 MiB mark.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) + kHuge);
  {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << tail;
  }
  TagInfo info;
  ASSERT_TRUE(ReadId3v2(file, info));
  EXPECT_EQ(info.Title, "Title");
  EXPECT_EQ(info.Artist, "") << "the frame after the first 64 MiB is not read";
}

TEST_F(Id3v2ReaderTest, FilesWithoutATag) {
  TagInfo info;
  info.Title = "kept";
  // A file without "ID3" at its start returns false and leaves Title alone, as do an empty file, a
  // missing path, and a directory.
  EXPECT_FALSE(ReadId3v2(dir_.write("plain.mp3", test::MpegFrames(2)), info));
  EXPECT_FALSE(ReadId3v2(dir_.write("empty.mp3", ""), info));
  EXPECT_FALSE(ReadId3v2(dir_ / "missing.mp3", info));
  EXPECT_FALSE(ReadId3v2(dir_.path(), info));
  // Three bytes of "ID3" already count as a tag, and a tag holding only unmapped frames returns
  // true while leaving Title unchanged.
  EXPECT_TRUE(ReadId3v2(dir_.write("bare.mp3", "ID3"), info));
  EXPECT_TRUE(ReadId3v2(dir_.write("unknown.mp3", Id3v2Tag(3, Id3v2Text(3, "TXXX", "x"))), info));
  EXPECT_EQ(info.Title, "kept");
}

}  // namespace
}  // namespace tavio
