/*
 * Tests ScanFolder through a Scan helper that records each reported file relative to the root,
 * both alone and interleaved with "done" events for finished folders, and that can request a stop
 * from inside the file callback. The tests check the visiting order (a folder's files grouped by
 * pattern, then its subfolders, each folder reported done after everything inside it and the root
 * last), that symlinks are followed without looping or repeating a folder, and that a missing root
 * or a stop ends the scan with no further events.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "playlist/FolderScan.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

using ::testing::ElementsAre;
namespace fs = std::filesystem;

struct ScanLog {
  std::vector<std::string> files;
  // files holds only files; events mixes them with folder ends to show ordering.
  std::vector<std::string> events;  // files and finished folders, in order
};

ScanLog Scan(const fs::path& root, std::stop_source* stopper = nullptr, int stopAfter = -1) {
  ScanLog log;
  // Paths are cut to what follows the root and its slash; the root itself is shown as "/".
  const std::string prefix = root.string() + "/";
  const auto relative = [&prefix](const std::string& path) { return path.substr(prefix.size()); };
  const std::vector<std::string> patterns = FolderScanPatterns();
  ScanFolder(root.string(), patterns,
             FolderScanVisitor{.onFile =
                                   [&](const std::string& file) {
                                     log.files.push_back(relative(file));
                                     log.events.push_back(relative(file));
                                     // The stop is requested inside the callback once stopAfter
                                     // files are seen; the default -1 never matches, since the
                                     // count starts at 1.
                                     if (stopper && static_cast<int>(log.files.size()) == stopAfter) {
                                       stopper->request_stop();
                                     }
                                   },
                               .onFolderDone =
                                   [&](const std::string& folder) {
                                     log.events.push_back("done " + (folder.size() > prefix.size() ? relative(folder) : "/"));
                                   }},
             stopper ? stopper->get_token() : std::stop_token());
  return log;
}

TEST(FolderScan, EachPatternInTurnThenSubFoldersInnermostFirst) {
  test::TempDir dir;
  for (const char* name : {"b.wma", "a.mp3", "sub/c.mp3", "sub/deeper/d.flac", "notes.txt", "Z.MP3", ".hidden.mp3",
                           "cover.jpg", "e.m4a", "f.ape"}) {
    dir.write(name, "x");
  }
  fs::create_directories(dir / "folder.mp3");  // a folder is never a song, whatever its name
  const ScanLog log = Scan(dir.path());
  // Files come grouped by pattern, with .hidden.mp3 and Z.MP3 in the mp3 group, then wma, ape,
  // m4a; .txt and .jpg never appear, and the folder named folder.mp3 shows only as finished.
  EXPECT_THAT(log.events, ElementsAre(".hidden.mp3", "a.mp3", "Z.MP3", "b.wma", "f.ape", "e.m4a", "done folder.mp3/", "sub/c.mp3",
                                      "sub/deeper/d.flac", "done sub/deeper/", "done sub/", "done /"));
}

TEST(FolderScan, FollowsLinksButNeverLoops) {
  test::TempDir dir;
  dir.write("a/song.mp3", "x");
  // "again" inside a points back at a; b-link-to-a is a second way into the same folder.
  fs::create_directory_symlink(dir / "a", dir / "a/again");       // a loop back to a
  fs::create_directory_symlink(dir / "a", dir / "b-link-to-a");  // a second way in
  fs::create_symlink(dir / "a/song.mp3", dir / "linked.mp3");
  fs::create_symlink(dir / "missing.mp3", dir / "broken.mp3");
  // a's song is reported once although two links lead to a, and the broken link yields nothing.
  EXPECT_THAT(Scan(dir.path()).files, ElementsAre("linked.mp3", "a/song.mp3"));
}

TEST(FolderScan, MissingFoldersAndAStopEndQuietly) {
  test::TempDir dir;
  // A missing root reports neither files nor a finished folder.
  EXPECT_TRUE(Scan(dir / "nowhere").events.empty());
  for (int i = 0; i < 10; ++i) dir.write("s" + std::to_string(i) + ".mp3", "x");
  std::stop_source stopper;
  const ScanLog log = Scan(dir.path(), &stopper, 3);
  EXPECT_EQ(log.files.size(), 3u);
  // Three events means the three files only, without even the root's "done".
  EXPECT_EQ(log.events.size(), 3u) << "no folder is reported finished after a stop";
}

}  // namespace
}  // namespace tavio
