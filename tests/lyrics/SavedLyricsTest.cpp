// Lyrics saved in the lyrics folder, and artist pictures kept on disk.

#include <gtest/gtest.h>

#include "base/TextCodec.h"
#include "lyrics/ArtistPicture.h"
#include "lyrics/ArtistPictureCache.h"
#include "lyrics/SongLyrics.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

// Saving must keep characters that GBK lacks, so the file is written as GB18030, which also covers
// kana, hangul and emoji. The saved bytes are compared with the converted text, then converted
// back to the exact input.
TEST(SaveFolderLyrics, WritesGb18030SoEveryCharacterSurvives) {
  test::TempDir dir;
  const RunDirectory run(dir.path());
  // Chinese (GBK), Japanese kana and Korean hangul (outside GBK), and an emoji.
  const std::string lyrics = "[00:01]你好\n[00:02]こんにちは\n[00:03]안녕하세요 🎵\n";
  ASSERT_TRUE(SaveFolderLyrics(run, "Song", lyrics));
  const std::string saved = dir.read("Lrc/Song.lrc");
  EXPECT_EQ(saved, Utf8ToGb18030(lyrics));
  EXPECT_EQ(Gb18030ToUtf8(saved), lyrics);
  // ReadSongLyrics, given an empty first argument, finds the file by title alone and returns its
  // bytes as stored, still in GB18030.
  EXPECT_EQ(ReadSongLyrics(run, "", "Song"), saved) << "read back where a song start looks";

  // Saving under the same title overwrites the file instead of appending or adding a second file.
  ASSERT_TRUE(SaveFolderLyrics(run, "Song", "[00:01]again"));
  EXPECT_EQ(dir.read("Lrc/Song.lrc"), "[00:01]again") << "a second save replaces the file";
}

TEST(SaveFolderLyrics, RefusesAnEmptyTitleAndStaysInTheFolder) {
  test::TempDir dir;
  const RunDirectory run(dir.path());
  // An empty title is refused outright, so no file named only by its extension appears.
  EXPECT_FALSE(SaveFolderLyrics(run, "", "[00:01]x"));
  EXPECT_FALSE(std::filesystem::exists(dir / "Lrc/.lrc"));
  // A title with parent steps is still saved, but the file stays inside the lyrics folder. The
  // check looks beside the temporary directory.
  ASSERT_TRUE(SaveFolderLyrics(run, "../../escape", "[00:01]x"));
  EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escape.lrc"));
}

TEST(ArtistPictureCache, KeepsOnePictureFilePerArtistWithinTheCap) {
  test::TempDir dir;
  // The cache keeps its files under Bin/Cache/Artists of the run directory.
  const ArtistPictureCache cache = ArtistPictureCache::InRunDirectory(RunDirectory(dir.path()));
  EXPECT_FALSE(cache.Load("王菲"));
  ASSERT_TRUE(cache.Store("王菲", "picture one"));
  // Artist names may hold slashes and parent steps, and FileOf maps each name to a file directly
  // inside the artists folder.
  ASSERT_TRUE(cache.Store("../../AC/DC", "picture two"));
  EXPECT_EQ(cache.Load("王菲"), "picture one");
  EXPECT_EQ(cache.Load("../../AC/DC"), "picture two");
  EXPECT_EQ(cache.FileOf("../../AC/DC").parent_path(), dir / "Bin/Cache/Artists") << "names cannot climb out";

  // An empty artist, an empty picture, or a picture larger than kMaxArtistPictureBytes is refused,
  // and a refused picture leaves nothing to load.
  EXPECT_FALSE(cache.Store("", "x"));
  EXPECT_FALSE(cache.Store("empty", ""));
  EXPECT_FALSE(cache.Store("huge", std::string(kMaxArtistPictureBytes + 1, 'x')));
  EXPECT_FALSE(cache.Load("huge"));

  // Storing beyond the cap removes the oldest pictures first. File times are
  // set by hand: writes in quick succession may share a time stamp.
  const auto age = [&](const std::string& artist, int seconds) {
    // Sets the file's modified time the given number of seconds into the past, so a larger number
    // makes an older file.
    std::filesystem::last_write_time(cache.FileOf(artist),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::seconds(seconds));
  };
  age("王菲", 5000);
  age("../../AC/DC", 5000);
  const std::string big(kMaxArtistPictureBytes, 'p');
  // Stores two more full-size pictures than the cap holds, so the total surely passes it. With
  // room for 10 pictures, 12 are stored.
  const auto count = ArtistPictureCache::kMaxTotalBytes / big.size() + 2;
  for (std::uintmax_t i = 0; i < count; ++i) {
    ASSERT_TRUE(cache.Store("artist " + std::to_string(i), big));
    // Artist i is 1000 - i seconds old, so each later one is newer, and all of them are newer than
    // the first two pictures at 5000 seconds.
    age("artist " + std::to_string(i), 1000 - static_cast<int>(i));
  }
  std::uintmax_t total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "Bin/Cache/Artists")) total += entry.file_size();
  EXPECT_LE(total, ArtistPictureCache::kMaxTotalBytes);
  EXPECT_TRUE(cache.Load("artist " + std::to_string(count - 1))) << "the newest stays";
  EXPECT_FALSE(cache.Load("王菲")) << "the oldest went";
}

}  // namespace
}  // namespace tavio
