// Files made by ffmpeg, the encoder most of our users' files pass through.
// Skipped where ffmpeg is not installed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/TempDir.h"
#include "tags/TagFacade.h"

namespace tavio {
namespace {

// Runs ffmpeg in a temporary folder to produce real encoder output; every test is skipped where
// ffmpeg cannot run.
class RealFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // std::system gives a nonzero status when the shell cannot run ffmpeg, and skipping in SetUp
    // keeps the test body from running.
    if (std::system("ffmpeg -version >/dev/null 2>&1") != 0) GTEST_SKIP() << "ffmpeg is not installed";
  }
  // Runs ffmpeg with the arguments in the test's folder.
  void Ffmpeg(const std::string& arguments) {
    // Changing into the folder lets arguments name files relatively, such as cover.png and
    // song.mp3; -y overwrites earlier output and -v error keeps the log quiet.
    std::string command = "cd '" + dir_.path().string() + "' && ffmpeg -v error -y " + arguments;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  // The PNG made by the first ffmpeg call, which the MP3 test compares byte for byte with the
  // embedded picture.
  std::string Cover() { return dir_.read("cover.png"); }
  test::TempDir dir_;
};

// Tag options shared by the MP3 and WMA tests; the title is UTF-8 so both readers must decode it
// into the same "Tïtle 标题".
constexpr const char* kTags =
    " -metadata title='T\xC3\xAFtle \xE6\xA0\x87\xE9\xA2\x98' -metadata artist=Artist -metadata album=Album"
    " -metadata date=2013 -metadata track=4 -metadata genre=Pop";

TEST_F(RealFilesTest, Mp3WithId3v23Id3v1AndCover) {
  Ffmpeg("-f lavfi -i color=c=red:s=8x8 -frames:v 1 cover.png");
  // The attached_pic disposition stores the PNG as a cover picture inside the ID3v2.3 tag, and
  // -write_id3v1 adds an ID3v1 block after the stream, so the reader has to handle tags on both
  // sides.
  Ffmpeg("-f lavfi -i sine=duration=3 -i cover.png -map 0 -map 1 -c:a libmp3lame -b:a 64k -c:v copy"
         " -disposition:v attached_pic -id3v2_version 3 -write_id3v1 1" + std::string(kTags) + " song.mp3");
  TagInfo info;
  ASSERT_TRUE(ReadTagsForFile(dir_ / "song.mp3", info));
  EXPECT_EQ(info.Title, "Tïtle 标题");
  EXPECT_EQ(info.Artist, "Artist");
  EXPECT_EQ(info.Album, "Album");
  EXPECT_EQ(info.Year, "2013");
  EXPECT_EQ(info.Track, "4");
  EXPECT_EQ(info.Genre, "Pop");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(info.Picture.data()), info.Picture.size()), Cover());
  EXPECT_EQ(info.Encoding, "MPEG 1 Layer III");
  EXPECT_EQ(info.BitRate, "64");
  EXPECT_EQ(info.SampleRate, "44100");
  // The sine source gives one channel here, while the WMA test forces two with -ac 2.
  EXPECT_EQ(info.ChannelMode, "单声道");
  EXPECT_EQ(info.Duration, "00:03");
}

TEST_F(RealFilesTest, Mp3WithId3v24AndLongFrames) {
  std::string title(300, 'x');  // frame sizes above 127 differ between syncsafe and plain
  Ffmpeg("-f lavfi -i sine=duration=2 -c:a libmp3lame -b:a 128k -id3v2_version 4 -metadata title=" + title +
         " -metadata artist=Artist song.mp3");
  TagInfo info;
  ASSERT_TRUE(ReadTagsForFile(dir_ / "song.mp3", info));
  EXPECT_EQ(info.Title, title);
  EXPECT_EQ(info.Artist, "Artist");
  EXPECT_EQ(info.BitRate, "128");
  EXPECT_EQ(info.Duration, "00:02");
}

TEST_F(RealFilesTest, WmaWithContentDescriptions) {
  Ffmpeg("-f lavfi -i sine=duration=3 -ac 2 -c:a wmav2 -b:a 64k" + std::string(kTags) + " song.wma");
  TagInfo info;
  ASSERT_TRUE(ReadTagsForFile(dir_ / "song.wma", info));
  EXPECT_EQ(info.Title, "Tïtle 标题");
  EXPECT_EQ(info.Artist, "Artist");
  EXPECT_EQ(info.Album, "Album");
  EXPECT_EQ(info.Track, "4");
  EXPECT_EQ(info.Genre, "Pop");
  EXPECT_EQ(info.Duration, "00:03");
}

}  // namespace
}  // namespace tavio
