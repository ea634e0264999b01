/*
 * Tests the small helpers behind naming and file sorting. They cover titles taken from paths,
 * semicolon-separated address lists, the kind of a dropped file and case-insensitive wildcards.
 * One shared format list feeds the folder scan patterns, the open-file filter and drop
 * classification alike. A final test checks how "description|patterns" filters are turned into
 * Qt's form.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "playlist/DroppedFileKind.h"
#include "playlist/EntryNames.h"
#include "playlist/FileChoosers.h"
#include "playlist/FolderScan.h"
#include "tags/SongFormats.h"

namespace tavio {
namespace {

using ::testing::ElementsAre;

TEST(EntryNames, TitleIsTheFileNameWithoutItsExtension) {
  struct Case {
    const char* path;
    const char* title;
  };
  // The title is the last path segment without its last extension. A URL's query is dropped too,
  // and a trailing slash leaves an empty title.
  for (const Case& c : {Case{"/music/周杰伦 - 晴天.mp3", "周杰伦 - 晴天"}, Case{"/music/a.b.flac", "a.b"},
                        Case{"/music.d/README", "README"},  // no "." in the name: kept whole
                        Case{"/music/.mp3", ""}, Case{"song.wma", "song"},
                        Case{"http://host/radio/live.mp3?x=1", "live"}, Case{"http://host/", ""}}) {
    EXPECT_EQ(TitleFromPath(c.path), c.title) << c.path;
  }
}

// Empty pieces between two semicolons are kept, but an empty input gives no pieces at all rather
// than one empty piece.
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
  // Extensions are compared case-sensitively, so "Song.MP3" is Other even though folder scans
  // match it. Here only ".png" counts as a picture, and a bare "mp3" name or a ".mp3" folder in
  // the parent path is Other.
  for (const Case& c : {Case{"/m/song.mp3", DroppedFileKind::Audio}, Case{"/m/Song.MP3", DroppedFileKind::Other},
                        Case{"/m/a.ape", DroppedFileKind::Audio}, Case{"/m/a.wv", DroppedFileKind::Audio},
                        Case{"/m/x.txt", DroppedFileKind::Other}, Case{"/m/song.lrc", DroppedFileKind::Lyrics},
                        Case{"/m/bg.png", DroppedFileKind::Picture}, Case{"/m/bg.jpeg", DroppedFileKind::Other},
                        Case{"/m/mp3", DroppedFileKind::Other}, Case{"/m.mp3/folder", DroppedFileKind::Other}}) {
    EXPECT_EQ(ClassifyDroppedFile(c.path), c.kind) << c.path;
  }
}

// The folder scan, the file chooser and drops take the same formats.
TEST(SongFormats, OneListForScanChooserAndDrops) {
  const std::vector<std::string> patterns = FolderScanPatterns();
  const std::string filter = OpenFileFilter();
  std::vector<std::string> extensions;
  for (const SongFormat& format : SongFormats()) extensions.emplace_back(format.extension);
  for (const char* wanted : {"mp3", "mp2", "wma", "ape", "flac", "ogg", "oga", "opus", "m4a", "mp4", "aac", "wav",
                             "aiff", "aif", "wv", "mpc", "tta", "ac3"}) {
    EXPECT_THAT(extensions, testing::Contains(wanted));
  }
  // The list must not contain "acc", whichever formats it holds.
  EXPECT_THAT(extensions, testing::Not(testing::Contains("acc")));
  for (const std::string& extension : extensions) {
    EXPECT_EQ(ClassifyDroppedFile("/m/song." + extension), DroppedFileKind::Audio) << extension;
    // Upper-cases ASCII letters only, to prove the scan patterns match whatever the letter case.
    std::string upper = "SONG." + extension;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
    EXPECT_TRUE(std::any_of(patterns.begin(), patterns.end(),
                            [&](const std::string& pattern) { return MatchesWildcard(upper, pattern); }))
        << extension;
    // In the filter each pattern is followed by ";", and the last one by "|", which starts the
    // next filter section. So every extension must appear as "*.ext;" or, for the last, "*.ext|".
    EXPECT_NE(filter.find("*." + extension + (extension == extensions.back() ? "|" : ";")), std::string::npos)
        << extension;
  }
  // The first six scan patterns are fixed in this order.
  EXPECT_THAT(std::vector(patterns.begin(), patterns.begin() + 6),
              testing::ElementsAre("*.mp3", "*.wma", "*.ape", "*.flac", "*.aac", "*.m4a"))
      << "folders are scanned in the order stored lists were made with";
}

TEST(FolderScan, WildcardsIgnoreLetterCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // "?" needs exactly one character, while "*" also matches an empty name. The ".mp3" tail must
  // close the name, so "a.mp3x" and a bare "mp3" fail.
  for (const Case& c : {Case{"a.mp3", "*.mp3", true}, Case{"A.MP3", "*.mp3", true}, Case{".hidden.mp3", "*.mp3", true},
                        Case{"a.mp3.txt", "*.mp3", false}, Case{"a.mp3x", "*.mp3", false}, Case{"mp3", "*.mp3", false},
                        Case{"a.mp.mp3", "*.mp3", true}, Case{"ab", "a?", true}, Case{"a", "a?", false},
                        Case{"anything", "*", true}, Case{"", "*", true}}) {
    EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
  }
}

TEST(FileChoosers, FilterTakesQtsForm) {
  // Each "description|patterns" pair becomes "description (p1 p2)", and the pairs are joined with
  // ";;". Here "*.*" becomes "*", and text without a "|" gives an empty result.
  EXPECT_EQ(QtNameFilters("所有音频文件|*.mp3;*.wma|所有文件|*.*").toStdString(), "所有音频文件 (*.mp3 *.wma);;所有文件 (*)");
  EXPECT_EQ(QtNameFilters("only a description").toStdString(), "");
}

}  // namespace
}  // namespace tavio
