// tavio-tool scan and tags on the formats people keep today, run as someone
// checking a music folder runs them. Skipped where ffmpeg is not installed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ToolRun.h"

namespace tavio {
namespace {

class SongCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("ffmpeg -version >/dev/null 2>&1") != 0) GTEST_SKIP() << "ffmpeg is not installed";
  }
  void Encode(const std::string& file, const std::string& options) {
    const std::string command = "ffmpeg -v error -y -f lavfi -i sine=duration=2 " + options + " '" +
                                (dir_ / file).string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  test::TempDir dir_;
};

// Every format of the list is found, in the folder's pattern order, then the
// sub-folders; a typo'd ".acc" and other files are not.
TEST_F(SongCommandsTest, ScanListsTheRowsAFolderAdds) {
  std::filesystem::create_directories(dir_ / "music/sub");
  Encode("music/b.ogg", "-c:a libvorbis");
  Encode("music/a.flac", "-c:a flac");
  Encode("music/c.opus", "-c:a libopus");
  Encode("music/sub/d.wav", "");
  dir_.write("music/e.acc", "not audio");
  dir_.write("music/notes.txt", "text");
  const std::string music = (dir_ / "music").string();
  const test::ToolRun run = test::RunTool(dir_, {"scan", music});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "a\t00:02\t" + music + "/a.flac\n" + "b\t00:02\t" + music + "/b.ogg\n" + "c\t00:02\t" + music +
                         "/c.opus\n" + "d\t00:02\t" + music + "/sub/d.wav\n");
  EXPECT_EQ(test::RunTool(dir_, {"scan"}).status, 2);
}

TEST_F(SongCommandsTest, TagsReadsAFlacAndRefusesADamagedOne) {
  Encode("song.flac", "-c:a flac -metadata title=Title -metadata artist=Artist");
  dir_.write("broken.flac", "fLaC but nothing after it");
  const test::ToolRun run =
      test::RunTool(dir_, {"tags", (dir_ / "song.flac").string(), (dir_ / "broken.flac").string()});
  EXPECT_EQ(run.status, 1) << "one file could not be read";
  const std::size_t split = run.out.find('\n');
  ASSERT_NE(split, std::string::npos);
  const std::string song = run.out.substr(0, split);
  const std::string broken = run.out.substr(split + 1);
  EXPECT_NE(song.find("\"ok\":true,\"Artist\":\"Artist\",\"Title\":\"Title\""), std::string::npos) << song;
  EXPECT_NE(song.find("\"Encoding\":\"FLAC\""), std::string::npos) << song;
  EXPECT_NE(broken.find("\"ok\":false,\"Artist\":\"\""), std::string::npos) << broken;
}

}  // namespace
}  // namespace tavio
