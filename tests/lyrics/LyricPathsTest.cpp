/*
 * Checks where a song's lyrics file is looked for and which file is read. A file beside the song
 * takes the song's name with its last extension replaced, while the run directory's "Lrc" folder
 * holds files named after the title. Titles are cleaned into file-name stems that cannot leave
 * that folder. Reading prefers the file beside the song unless it exceeds the read limit.
 */
#include <gtest/gtest.h>

#include "lyrics/LrcParser.h"
#include "lyrics/LyricPaths.h"
#include "lyrics/SongLyrics.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

TEST(LyricPaths, BesideTheSongReplacesTheFileNamesExtension) {
  struct Case {
    std::string_view entry;
    std::string_view lyrics;
  };
  // Only the file name's last dot counts, so dots in folder names and earlier dots in the name are
  // kept.
  const Case cases[] = {
      {"/music/a.b/song.mp3", "/music/a.b/song.lrc"},
      {"/music/song.tar.mp3", "/music/song.tar.lrc"},
      {"/music/a.b/song", "/music/a.b/song.lrc"},  // not "/music/a.lrc"
      {"song", "song.lrc"},
      {"/music/.hidden", "/music/.hidden.lrc"},
  };
  for (const Case& c : cases) EXPECT_EQ(BesideLyricsPath(c.entry), c.lyrics) << c.entry;
}

TEST(LyricPaths, FolderPathStaysInsideTheLrcFolder) {
  test::TempDir run;
  std::filesystem::create_directories(run / "Lrc");
  RunDirectory runDirectory(run.path());
  EXPECT_EQ(FolderLyricsPath(runDirectory, "Song"), run / "Lrc" / "Song.lrc");
  EXPECT_EQ(FolderLyricsPath(runDirectory, "你好"), run / "Lrc" / "你好.lrc");
  // Titles with separators, dot names, absolute paths or nothing at all still give a ".lrc" file
  // directly inside the Lrc folder.
  for (std::string_view title : {"../../x", "a/b", "..\\..\\x", "..", ".", "/etc/passwd", ""}) {
    std::filesystem::path path = FolderLyricsPath(runDirectory, title);
    EXPECT_EQ(path.parent_path(), run / "Lrc") << title;
    EXPECT_NE(path.filename(), "..") << title;
    EXPECT_TRUE(path.filename().string().ends_with(".lrc")) << title;
  }
  // A "/" in the title becomes "_" rather than starting a subfolder.
  EXPECT_EQ(FolderLyricsPath(runDirectory, "a/b").filename(), "a_b.lrc");
}

TEST(LyricPaths, SafeStemCutsLongTitlesAtACharacterBoundary) {
  std::string title;
  // A 300-byte title of three-byte characters is cut to at most 240 bytes, always ending on a
  // whole character.
  for (int i = 0; i < 100; ++i) title += "你";  // 300 bytes
  std::string stem = SafeFileNameStem(title);
  EXPECT_LE(stem.size(), 240u);
  EXPECT_EQ(stem.size() % 3, 0u);
  // An embedded NUL ends the stem, so only "a" is kept.
  EXPECT_EQ(SafeFileNameStem(std::string_view("a\0b", 3)), "a");
}

TEST(SongLyrics, AFileAboveTheReadLimitIsPassedOverForTheFoldersFile) {
  test::TempDir run;
  run.write("Lrc/Song.lrc", "[00:01]folder");
  // The song file itself is empty; only its path matters for finding the file beside it.
  const std::filesystem::path song = run.write("music/song.mp3", "");
  RunDirectory runDirectory(run.path());
  run.write("music/song.lrc", "[00:01]beside");
  EXPECT_EQ(ReadSongLyrics(runDirectory, song.string(), "Song"), "[00:01]beside");
  // A file one limit's length longer than "[00:01]" is too large to read, so the Lrc folder's file
  // is read instead.
  run.write("music/song.lrc", "[00:01]" + std::string(kMaxLyricFileBytes, 'x'));
  EXPECT_EQ(ReadSongLyrics(runDirectory, song.string(), "Song"), "[00:01]folder");
}

}  // namespace
}  // namespace tavio
