#include <gtest/gtest.h>

#include "../support/TempDir.h"
#include "base/TextCodec.h"
#include "playlist/PlaylistStore.h"
#include "playlist/Playlist.h"

namespace tavio {
namespace {

class PlaylistStoreTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  Playlist list;
};

TEST_F(PlaylistStoreTest, LoadAppendsAndSaveWritesTheRowsBack) {
  const std::string text = Utf8ToGb18030("一|03:45|/m/1.mp3\r\nbad line\r\n二|00:03|/m/2.mp3\r\n");
  const auto file = dir.write("My Music.data", text).string();
  list.Append({"existing", "01:00", "/m/0.mp3"});

  LoadPlaylist(file, list);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.At(2).title, "一");
  EXPECT_EQ(list.At(3).path, "/m/2.mp3");

  ASSERT_TRUE(SavePlaylist(list, file));
  EXPECT_EQ(dir.read("My Music.data"),
            Utf8ToGb18030("existing|01:00|/m/0.mp3\r\n一|03:45|/m/1.mp3\r\n二|00:03|/m/2.mp3\r\n"));
}

TEST_F(PlaylistStoreTest, MissingFileGivesAnEmptyListAndEmptyListAnEmptyFile) {
  LoadPlaylist((dir / "absent.data").string(), list);
  EXPECT_EQ(list.Count(), 0);
  ASSERT_TRUE(SavePlaylist(list, (dir / "empty.data").string()));
  EXPECT_EQ(dir.read("empty.data"), "");
}

}  // namespace
}  // namespace tavio
