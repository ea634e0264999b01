/*
 * Runs ReadTagsForFile end to end on byte-built files written into a temporary folder, checking
 * which tag wins when several are present, how ID3v1 fills gaps, how the file name picks a reader,
 * and what a failed read does to the record. The fixture's Read presets Description to "stale", so
 * a test can see whether the reader cleared the record before filling it. SongKindOf's mapping
 * from path to kind is checked on its own.
 */
#include "tags/TagFacade.h"

#include <gtest/gtest.h>

#include "TagFixtures.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

using namespace std::string_view_literals;
using namespace std::string_literals;
using test::Id3v11Comment;
using test::Id3v1Block;
using test::Id3v2Tag;
using test::Id3v2Text;

class TagFacadeTest : public ::testing::Test {
 protected:
  // expectedResult lets a case expect a false return and still inspect the record that comes back.
  TagInfo Read(std::string_view name, std::string_view content, bool expectedResult = true) {
    TagInfo info;
    info.Description = "stale";
    EXPECT_EQ(ReadTagsForFile(dir_.write(name, content), info), expectedResult) << name;
    return info;
  }
  test::TempDir dir_;
};

TEST_F(TagFacadeTest, Id3v2WinsOverApeAndMpegReplacesTheEncoder) {
  std::string id3v2 = Id3v2Tag(3, Id3v2Text(3, "TIT2", "V2 title") + Id3v2Text(3, "TPE1", "V2 artist") +
                                      Id3v2Text(3, "TENC", "Some encoder"));
  std::string ape = test::ApeTag(test::ApeItem("Artist", "Ape artist") + test::ApeItem("Lyrics", "[00:01]ape"));
  // Laid out like a tagged MP3, with ID3v2 in front, then the stream, APEv2 and ID3v1 at the end.
  // ID3v2's artist beats APE's, lyrics exist only in APE and still come through, and the TENC text
  // gives way to the stream description.
  TagInfo info = Read("song.mp3", id3v2 + test::MpegFrames(100) + ape + Id3v1Block("V1", "", "", "", "", 1));
  EXPECT_EQ(info.Title, "V2 title");
  EXPECT_EQ(info.Artist, "V2 artist");
  EXPECT_EQ(info.Lyrics, "[00:01]ape");
  EXPECT_EQ(info.Encoding, "MPEG 1 Layer III");
  EXPECT_EQ(info.BitRate, "128");
  EXPECT_EQ(info.Description, "");  // the record was cleared
}

// The empty TIT2 lets ID3v1 take over the title, album, year, comment and genre, where genre byte
// 13 is expected to read as Pop.
TEST_F(TagFacadeTest, Id3v1FillsInWhenTheTitleIsEmpty) {
  std::string id3v2 = Id3v2Tag(3, Id3v2Text(3, "TIT2", "") + Id3v2Text(3, "TPE1", "V2 artist") +
                                      Id3v2Text(3, "TALB", "V2 album") + Id3v2Text(3, "TRCK", "9"));
  TagInfo info = Read("song.mp3", id3v2 + test::MpegFrames(3) +
                                      Id3v1Block("V1 title", "", "V1 album", "1999", Id3v11Comment("c", 0), 13));
  EXPECT_EQ(info.Title, "V1 title");
  EXPECT_EQ(info.Album, "V1 album");
  EXPECT_EQ(info.Year, "1999");
  EXPECT_EQ(info.Comment, "c");
  EXPECT_EQ(info.Genre, "Pop");
  EXPECT_EQ(info.Artist, "V2 artist");  // empty in ID3v1
  EXPECT_EQ(info.Track, "9");           // ID3v1 has no track number
}

TEST_F(TagFacadeTest, Id3v1AloneAndNoTagsAtAll) {
  // Track byte 0 in the ID3v1.1 comment is expected to read as "0", and genre 0xFF is allowed.
  TagInfo v1 = Read("a.mp3", test::MpegFrames(3) + Id3v1Block("T", "", "", "", Id3v11Comment("", 0), 0xFF));
  EXPECT_EQ(v1.Title, "T");
  EXPECT_EQ(v1.Track, "0");
  TagInfo none = Read("b.mp3", test::MpegFrames(3));
  EXPECT_EQ(none.Title, "");
  EXPECT_EQ(none.Artist, "");
  EXPECT_EQ(none.ChannelMode, "立体声(Joint)");
  // Three 417-byte frames are 1251 bytes, under a tenth of a second at 16000 bytes/s, so the
  // duration rounds to 00:00.
  EXPECT_EQ(none.Duration, "00:00");
}

// "upper.MP3" and a bare "mp3" both reach the MP3 reader; "song.flac" returns false with the
// record untouched; the ".ape" reader clears the record and returns true without finding a tag;
// the ".wma" reader clears it and then fails on bytes that are not ASF.
TEST_F(TagFacadeTest, ChoosesReadersByTheLastThreeCharacters) {
  std::string id3v2 = Id3v2Tag(3, Id3v2Text(3, "TIT2", "T")) + test::MpegFrames(3);
  EXPECT_EQ(Read("upper.MP3", id3v2).Title, "T");
  EXPECT_EQ(Read("song.flac", id3v2, false).Description, "stale");
  EXPECT_EQ(Read("mp3", id3v2).Title, "T");
  EXPECT_EQ(Read("x.ape", id3v2).Description, "");      // no tag, still true
  EXPECT_EQ(Read("x.wma", id3v2, false).Description, "");  // not ASF
}

TEST(SongKindOf, LastThreeCharactersThenTheExtensionInAnyCase) {
  struct Case {
    const char* path;
    SongKind kind;
  };
  // ".aac" is expected to count as Mp3, while "ac3", "acc", a bare "flac", ".flac" with no stem,
  // and a path whose ".flac" sits in a folder name all give Other.
  for (const Case& c : {Case{"/m/a.mp3", SongKind::Mp3}, Case{"/m/mp3", SongKind::Mp3}, Case{"/m/A.WMA", SongKind::Wma},
                        Case{"/m/A.FLAC", SongKind::Flac}, Case{"/m/x.opus", SongKind::Opus},
                        Case{"/m/x.oga", SongKind::Ogg}, Case{"/m/x.m4a", SongKind::Mp4},
                        Case{"/m/x.aac", SongKind::Mp3}, Case{"/m/x.aif", SongKind::Aiff},
                        Case{"/m/x.wv", SongKind::WavPack}, Case{"/m/x.mpc", SongKind::Musepack},
                        Case{"/m/x.tta", SongKind::TrueAudio}, Case{"/m/x.ac3", SongKind::Other},
                        Case{"/m/x.acc", SongKind::Other}, Case{"/m/flac", SongKind::Other},
                        Case{"/m/.flac", SongKind::Other}, Case{"/m/x.flac/y", SongKind::Other}}) {
    EXPECT_EQ(SongKindOf(c.path), c.kind) << c.path;
  }
}

// A missing file fails before the record is touched, so Title stays "kept"; a folder named like an
// MP3 fails after the clear, so Title ends empty; an empty file still succeeds, with Encoding " ".
TEST_F(TagFacadeTest, FilesThatCannotBeReadReportFailure) {
  TagInfo info;
  info.Title = "kept";
  for (std::string_view name : {"missing.mp3", "missing.ape", "missing.wma"}) {
    EXPECT_FALSE(ReadTagsForFile(dir_ / name, info));
    EXPECT_EQ(info.Title, "kept");
  }
  std::filesystem::create_directory(dir_ / "folder.mp3");
  EXPECT_FALSE(ReadTagsForFile(dir_ / "folder.mp3", info));
  EXPECT_EQ(info.Title, "");
  EXPECT_EQ(Read("empty.mp3", "").Encoding, " ");
}

}  // namespace
}  // namespace tavio
