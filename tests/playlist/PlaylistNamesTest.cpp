#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "playlist/DroppedFileKind.h"
#include "playlist/EntryNames.h"
#include "playlist/FileChoosers.h"
#include "playlist/FolderScan.h"

namespace tavio {
namespace {

using ::testing::ElementsAre;

TEST(EntryNames, TitleIsTheFileNameWithoutItsExtension) {
  struct Case {
    const char* path;
    const char* title;
  };
  for (const Case& c : {Case{"/music/周杰伦 - 晴天.mp3", "周杰伦 - 晴天"},
                        Case{"/music/a.b.flac", "a.b"},
                        Case{"/music.d/README", "README"},  // no "." in the name: kept whole
                        Case{"/music/.mp3", ""},
                        Case{"song.wma", "song"},
                        Case{"http://host/radio/live.mp3?x=1", "live"},
                        Case{"http://host/", ""}}) {
    EXPECT_EQ(TitleFromPath(c.path), c.title) << c.path;
  }
}

TEST(EntryNames, PathListsSplitAtEverySemicolon) {
  EXPECT_THAT(SplitPathList("http://a/1.mp3;http://b/2.mp3"), ElementsAre("http://a/1.mp3", "http://b/2.mp3"));
  EXPECT_THAT(SplitPathList("a;;b"), ElementsAre("a", "", "b"));
  EXPECT_THAT(SplitPathList("one"), ElementsAre("one"));
  EXPECT_TRUE(SplitPathList("").empty());
}

TEST(DroppedFileKind, ExtensionsAreComparedExactly) {
  struct Case {
    const char* path;
    DroppedFileKind kind;
  };
  for (const Case& c : {Case{"/m/song.mp3", DroppedFileKind::Audio}, Case{"/m/Song.MP3", DroppedFileKind::Other},
                        Case{"/m/a.ape", DroppedFileKind::Audio}, Case{"/m/a.wv", DroppedFileKind::Audio},
                        Case{"/m/x.txt", DroppedFileKind::Other}, Case{"/m/song.lrc", DroppedFileKind::Lyrics},
                        Case{"/m/bg.png", DroppedFileKind::Picture}, Case{"/m/bg.jpeg", DroppedFileKind::Other},
                        Case{"/m/mp3", DroppedFileKind::Other}, Case{"/m.mp3/folder", DroppedFileKind::Other}}) {
    EXPECT_EQ(ClassifyDroppedFile(c.path), c.kind) << c.path;
  }
}

TEST(FolderScan, WildcardsIgnoreLetterCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  for (const Case& c : {Case{"a.mp3", "*.mp3", true}, Case{"A.MP3", "*.mp3", true}, Case{".hidden.mp3", "*.mp3", true},
                        Case{"a.mp3.txt", "*.mp3", false}, Case{"a.mp3x", "*.mp3", false},
                        Case{"mp3", "*.mp3", false}, Case{"a.mp.mp3", "*.mp3", true}, Case{"ab", "a?", true},
                        Case{"a", "a?", false}, Case{"anything", "*", true}, Case{"", "*", true}}) {
    EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
  }
}

TEST(FileChoosers, FilterTakesQtsForm) {
  EXPECT_EQ(QtNameFilters(kOpenFileFilter).toStdString(),
            "所有音频文件 (*.mp3 *.wma *.ape *.ogg *.flac *wav *mp4 *m4a);;所有文件 (*)");
  EXPECT_EQ(QtNameFilters("only a description").toStdString(), "");
}

}  // namespace
}  // namespace tavio
