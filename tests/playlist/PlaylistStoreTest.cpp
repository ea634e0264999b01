/*
 * Checks how playlists are read from and written to their file: each row is GB18030 text of title,
 * time and path separated by '|' and ended by CRLF. Loading appends to whatever the list already
 * holds and skips lines that do not parse. A file that did not load whole is copied aside under a
 * ".bad-" name before the save replaces it. The record of set-aside files is read through free
 * functions, so a case drains it before acting to see only its own files.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "../support/TempDir.h"
#include "base/SetAside.h"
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
  // The middle line has no '|' fields, so loading skips it; the two good rows are encoded as the
  // file holds them.
  const std::string text = Utf8ToGb18030("一|03:45|/m/1.mp3\r\nbad line\r\n二|00:03|/m/2.mp3\r\n");
  const auto file = dir.write("My Music.data", text).string();
  list.Append({"existing", "01:00", "/m/0.mp3"});

  // Loading appends after the entry already there: "一" lands on row 2 and /m/2.mp3 on row 3,
  // giving 3 rows.
  LoadPlaylist(file, list);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.At(2).title, "一");
  EXPECT_EQ(list.At(3).path, "/m/2.mp3");

  // Saving writes every row back, the old entry first, in the same encoding and line endings, so
  // the skipped line is gone.
  ASSERT_TRUE(SavePlaylist(list, file));
  EXPECT_EQ(dir.read("My Music.data"),
            Utf8ToGb18030("existing|01:00|/m/0.mp3\r\n一|03:45|/m/1.mp3\r\n二|00:03|/m/2.mp3\r\n"));
}

TEST_F(PlaylistStoreTest, MissingFileGivesAnEmptyListAndEmptyListAnEmptyFile) {
  // A missing file is not an error: the list stays empty, and saving it creates a file of zero
  // bytes.
  LoadPlaylist((dir / "absent.data").string(), list);
  EXPECT_EQ(list.Count(), 0);
  ASSERT_TRUE(SavePlaylist(list, (dir / "empty.data").string()));
  EXPECT_EQ(dir.read("empty.data"), "");
}

// Every file below the folder other than the playlist itself.
std::vector<std::filesystem::path> OtherFiles(const test::TempDir& dir, const std::filesystem::path& file) {
  std::vector<std::filesystem::path> others;
  for (const auto& item : std::filesystem::directory_iterator(dir.path())) {
    if (item.path() != file) others.push_back(item.path());
  }
  return others;
}

// A start and a quit: the file is loaded, then written back from what was read.
// What did not load whole keeps its bytes beside the new file, named once.
TEST_F(PlaylistStoreTest, LoadThenSaveNeverLosesTheFilesBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    int rowsRead;
    bool setAside;
  };
  const std::string row1 = Utf8ToGb18030("一|03:45|/m/1.mp3\r\n");
  const std::string row3 = "c|00:03|/m/3.mp3\r\n";
  const Case cases[] = {
      {"whole", row1 + "b|1|/m/2.mp3\r\n" + row3, 3, false},
      {"NUL in row 2", row1 + "b" + '\0' + "|1|/m/2.mp3\r\n" + row3, 1, true},
      {"garbage", "\x89PNG\r\n\x1A\n\xFF\xFE\x00\x01junk", 0, true},
      {"wrong encoding", "Beyonc\xE9 \xE9t\xE9|1|/m/\xE9.mp3\r\n" + row3, 2, true},  // read as ISO-8859-1
      {"oversize", "", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir folder;
    const auto file = folder.write("My Music.data", c.bytes);
    // Growing the empty file to one byte past 64 MiB makes it too large to load, so nothing is
    // read and the whole file is set aside.
    if (std::string_view(c.name) == "oversize") std::filesystem::resize_file(file, (std::size_t{64} << 20) + 1);
    const auto original = folder.read("My Music.data");
    // Drains earlier set-aside names so that the list taken after saving holds only this case's
    // copy.
    TakeFilesSetAside();

    Playlist read;
    LoadPlaylist(file.string(), read);
    EXPECT_EQ(read.Count(), c.rowsRead);
    ASSERT_TRUE(SavePlaylist(read, file.string()));

    const auto others = OtherFiles(folder, file);
    const auto named = TakeFilesSetAside();
    if (!c.setAside) {
      EXPECT_EQ(folder.read("My Music.data"), original);
      EXPECT_TRUE(others.empty());
      EXPECT_TRUE(named.empty());
      continue;
    }
    ASSERT_EQ(others.size(), 1u);
    // rfind with position 0 tests that the name starts with the prefix.
    EXPECT_EQ(others[0].filename().string().rfind("My Music.data.bad-", 0), 0u) << others[0];
    // The copy is read with a 128 MiB limit so that the oversize case fits, and it must match the
    // original bytes exactly.
    EXPECT_EQ(ReadWholeFile(others[0], std::size_t{128} << 20), original);
    EXPECT_EQ(named, others);
  }
}

TEST_F(PlaylistStoreTest, ASecondSetAsideOfTheSameSecondKeepsTheFirst) {
  const auto file = dir.write("Music.data", "one");
  const auto first = SetFileAside(file);
  dir.write("Music.data", "two");
  const auto second = SetFileAside(file);
  ASSERT_TRUE(first && second);
  // The two calls run back to back, yet each gets its own name, so the second copy does not
  // overwrite the first.
  EXPECT_NE(*first, *second);
  EXPECT_EQ(ReadWholeFile(*first), "one");
  EXPECT_EQ(ReadWholeFile(*second), "two");
  EXPECT_EQ(TakeFilesSetAside(), (std::vector{*first, *second}));
}

}  // namespace
}  // namespace tavio
