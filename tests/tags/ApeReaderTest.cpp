#include "tags/ApeReader.h"

#include <gtest/gtest.h>

#include "TagFixtures.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

using namespace std::string_view_literals;
using namespace std::string_literals;
using test::ApeItem;
using test::ApeTag;
using test::Le16;
using test::Le32;
using test::NewMacHeader;

std::string PictureText(const TagInfo& info) {
  return std::string(reinterpret_cast<const char*>(info.Picture.data()), info.Picture.size());
}

// A Monkey's Audio header of the layout before version 3.98.
std::string OldMacHeader(std::uint16_t version, std::uint16_t level, std::uint16_t channels, std::uint32_t rate,
                         std::uint32_t totalFrames, std::uint32_t finalBlocks) {
  return "MAC " + Le16(version) + Le16(level) + Le16(0) + Le16(channels) + Le32(rate) + Le32(0) + Le32(0) +
         Le32(totalFrames) + Le32(finalBlocks);
}

class ApeReaderTest : public ::testing::Test {
 protected:
  TagInfo Read(std::string_view content, bool expectedResult = true) {
    TagInfo info;
    info.Url = "cleared";
    EXPECT_EQ(ReadApe(dir_.write("song.ape", content), info), expectedResult);
    EXPECT_EQ(info.Url, "");
    return info;
  }
  test::TempDir dir_;
};

TEST_F(ApeReaderTest, OldHeaders) {
  struct Case {
    std::uint16_t version, level;
    std::string_view duration, encoding;
  } cases[] = {
      {3930, 2000, "27:50", "Monkey's Audio 3.93"},  // 999 * 73728 + 500 samples at 44100 Hz
      {3950, 2000, "111:20", "Monkey's Audio 3.95"},  // 294912 blocks per frame
      {3970, 2000, "111:20", "Monkey's Audio 3.97"},
      {3820, 4000, "27:50", "Monkey's Audio 3.82"},  // 73728
      {3820, 3000, "03:28", "Monkey's Audio 3.82"},  // 9216
  };
  for (const Case& c : cases) {
    TagInfo info = Read(OldMacHeader(c.version, c.level, 2, 44100, 1000, 500), false);
    EXPECT_EQ(info.Duration, c.duration) << c.version;
    EXPECT_EQ(info.Encoding, c.encoding);
    EXPECT_EQ(info.BitRate, "0");
    EXPECT_EQ(info.SampleRate, "44100");
    EXPECT_EQ(info.ChannelMode, "立体声");
  }
}

TEST_F(ApeReaderTest, NewHeaderBehindAnId3v2Tag) {
  std::string header = NewMacHeader(3990, 73728, 1000, 10, 16, 1, 48000);
  TagInfo info = Read(test::Id3v2Tag(3, test::Id3v2Text(3, "TIT2", "x")) + header, false);
  EXPECT_EQ(info.Duration, "00:13");  // (9 * 73728 + 1000) / 48000
  EXPECT_EQ(info.Encoding, "Monkey's Audio 3.99");
  EXPECT_EQ(info.BitRate, "16");
  EXPECT_EQ(info.SampleRate, "48000");
  EXPECT_EQ(info.ChannelMode, "单声道");
  EXPECT_EQ(Read(NewMacHeader(4000, 1, 1, 1, 24, 6, 96000), false).Encoding, "Monkey's Audio 4");
  EXPECT_EQ(Read(NewMacHeader(4000, 1, 1, 1, 24, 6, 96000), false).ChannelMode, "");
}

TEST_F(ApeReaderTest, BrokenHeadersGiveDefinedValues) {
  TagInfo zeroRate = Read(NewMacHeader(3990, 73728, 1, 10, 16, 2, 0), false);
  EXPECT_EQ(zeroRate.Duration, "");
  EXPECT_EQ(zeroRate.SampleRate, "0");
  EXPECT_EQ(Read(NewMacHeader(3990, 73728, 1, 0, 16, 2, 44100), false).Duration, "00:00");  // no frames
  EXPECT_EQ(Read("MAC \xA6\x0F"sv, false).Encoding, "Monkey's Audio 4.006");  // cut header
}

TEST_F(ApeReaderTest, TagItems) {
  std::string items = ApeItem("Title", "Title") + ApeItem("Artist", "\xE5\xBC\xA0\xE4\xB8\x89") +
                      ApeItem("Album", "Album") + ApeItem("Year", "2013") + ApeItem("Track", "4") +
                      ApeItem("Genre", "Pop") + ApeItem("Comment", "One\0Two"sv) + ApeItem("Copyright", "(c)") +
                      ApeItem("Lyrics", "[00:01]la");
  TagInfo info = Read(ApeTag(items));
  EXPECT_EQ(info.Title, "Title");
  EXPECT_EQ(info.Artist, "张三");
  EXPECT_EQ(info.Album, "Album");
  EXPECT_EQ(info.Year, "2013");
  EXPECT_EQ(info.Track, "4");
  EXPECT_EQ(info.Genre, "Pop");
  EXPECT_EQ(info.Comment, "One");  // the first of several values
  EXPECT_EQ(info.Copyright, "(c)");
  EXPECT_EQ(info.Lyrics, "[00:01]la");
}

TEST_F(ApeReaderTest, KeysAreWholeAndCaseInsensitive) {
  std::string items = ApeItem("Album Artist", "Band") + ApeItem("Comment", "Cover Art (Front)\0\0Title\0x"sv) +
                      ApeItem("ARTIST", "Singer") + ApeItem("title", "Song") + ApeItem("Artist", "Later");
  TagInfo info = Read(ApeTag(items));
  EXPECT_EQ(info.Artist, "Singer");
  EXPECT_EQ(info.Title, "Song");
  EXPECT_EQ(info.Comment, "Cover Art (Front)");
  EXPECT_TRUE(info.Picture.empty());
}

TEST_F(ApeReaderTest, CoverIsTheValueBehindItsFileName) {
  std::string items = ApeItem("Cover Art (Back)", "back.jpg\0BACK"sv, 2) +
                      ApeItem("Cover Art (Front)", "front.jpg\0FRONT\0BYTES"sv, 2) + ApeItem("Title", "T");
  TagInfo info = Read(ApeTag(items));
  EXPECT_EQ(PictureText(info), "BACK");  // the first cover item
  EXPECT_EQ(info.Title, "T");
  EXPECT_EQ(PictureText(Read(ApeTag(ApeItem("cover art (front)", "f.png\0\x89PNG\0\0"sv)))), "\x89PNG\0\0"sv);
}

TEST_F(ApeReaderTest, TagAtTheEndOrInFrontOfId3v1) {
  std::string audio = test::MpegFrames(3);
  std::string tag = ApeTag(ApeItem("Title", "T"));
  std::string id3v1 = test::Id3v1Block("v1", "", "", "", "", 0);
  EXPECT_EQ(Read(audio + tag + id3v1).Title, "T");
  EXPECT_EQ(Read(audio + id3v1 + tag).Title, "T");  // behind ID3v1 it ends the file
  EXPECT_EQ(Read(audio + tag + std::string(128, 'x'), false).Title, "");
}

TEST_F(ApeReaderTest, BadSizesReadNothingOutsideTheTag) {
  std::string items = ApeItem("Title", "T") + ApeItem("Artist", "A");
  auto withSize = [&](std::uint32_t size) {
    std::string tag = ApeTag(items);
    return tag.replace(tag.size() - 20, 4, Le32(size));
  };
  for (std::uint32_t size : {0u, 31u, 32u, 33u, 100000u, 0xFFFFFFFFu}) {
    TagInfo info = Read(withSize(size));
    EXPECT_TRUE(info.Title.empty() || info.Title == "T") << size;
  }
  // An item whose value size runs past the block is cut; a key without its zero byte ends the walk.
  std::string longValue = Le32(1000) + Le32(0) + "Title" + '\0' + "short";
  EXPECT_EQ(Read(ApeTag(longValue)).Title, "short");
  EXPECT_EQ(Read(ApeTag(Le32(1) + Le32(0) + "Titl")).Title, "");
  EXPECT_EQ(Read(ApeTag("")).Title, "");
}

TEST_F(ApeReaderTest, MissingAndUnreadableFiles) {
  TagInfo info;
  info.Title = "kept";
  EXPECT_FALSE(ReadApe(dir_ / "missing.ape", info));
  EXPECT_EQ(info.Title, "kept");
  EXPECT_FALSE(ReadApe(dir_.path(), info));  // exists but is no file: cleared
  EXPECT_EQ(info.Title, "");
  Read("", false);
}

}  // namespace
}  // namespace tavio
