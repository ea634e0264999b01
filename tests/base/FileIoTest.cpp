#include "base/FileIo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FlushedFolders.h"
#include "support/Fifo.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

TEST(FileIo, WriteReplacesWholeFileAndLeavesNoTemporaries) {
  test::TempDir dir;
  auto file = dir / "a.ini";
  ASSERT_TRUE(WriteFileAtomically(file, "first"));
  ASSERT_TRUE(WriteFileAtomically(file, "second, longer"));
  EXPECT_EQ(ReadWholeFile(file), "second, longer");
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(FileIo, FailedRenameLeavesTargetAndNoTemporaries) {
  test::TempDir dir;
  dir.write("a.ini/keep", "old");  // a folder in the way makes the final rename fail
  EXPECT_FALSE(WriteFileAtomically(dir / "a.ini", "new"));
  EXPECT_EQ(dir.read("a.ini/keep"), "old");
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(FileIo, WriteIntoMissingFolderFails) {
  test::TempDir dir;
  EXPECT_FALSE(WriteFileAtomically(dir / "none/a.ini", "x"));
}

TEST(FileIo, ReadRefusesMissingFilesFoldersAndOversizedFiles) {
  test::TempDir dir;
  dir.write("big", std::string(100, 'x'));
  EXPECT_FALSE(ReadWholeFile(dir / "missing").has_value());
  EXPECT_FALSE(ReadWholeFile(dir.path()).has_value());
  EXPECT_FALSE(ReadWholeFile(dir / "big", 99).has_value());
  EXPECT_EQ(ReadWholeFile(dir / "big", 100)->size(), 100u);
}

// A lyric or settings path swapped for a FIFO once hung the reader in open().
TEST(FileIo, AFifoIsRefusedWithoutWaitingForAWriter) {
  test::TempDir dir;
  const std::filesystem::path fifo = test::MakeFifo(dir / "song.lrc");
  std::optional<std::string> bytes = "unread";
  EXPECT_TRUE(test::ReturnsWithoutAWriter(fifo, [&] { bytes = ReadWholeFile(fifo); }));
  EXPECT_FALSE(bytes.has_value());
  EXPECT_FALSE(IsRegularFile(fifo));
  EXPECT_FALSE(IsRegularFile(dir.path()));
  EXPECT_TRUE(IsRegularFile(dir.write("a", "x")));
}

TEST(FileIo, CopyReplacesTheTargetWholeKeepingTheSourcesPermissions) {
  test::TempDir dir;
  const std::filesystem::path from = dir.write("from", std::string(200'000, 'n'));
  ::chmod(from.c_str(), 0640);
  ASSERT_TRUE(CopyFileAtomically(from, dir.write("to", "old")));
  EXPECT_EQ(ReadWholeFile(dir / "to"), std::string(200'000, 'n'));
  struct stat st {};
  ::stat((dir / "to").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_FALSE(CopyFileAtomically(dir / "missing", dir / "to"));
  EXPECT_FALSE(CopyFileAtomically(dir.path(), dir / "to"));
  EXPECT_FALSE(CopyFileAtomically(from, dir / "no-folder" / "to"));
  EXPECT_EQ(ReadWholeFile(dir / "to")->size(), 200'000u);
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2);
}

// A copy stopped on the way (the player closing during a send to a drive)
// leaves the target as it was and no partial file beside it.
TEST(FileIo, AStoppedCopyLeavesTheTargetAndNoPartialFile) {
  test::TempDir dir;
  const std::filesystem::path from = dir.write("from", std::string(200'000, 'n'));
  const std::filesystem::path to = dir.write("to", "old");
  std::stop_source stop;
  stop.request_stop();
  EXPECT_FALSE(CopyFileAtomically(from, to, stop.get_token()));
  EXPECT_EQ(ReadWholeFile(to), "old");
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2);
}

// The copy once wrote through whatever stood at ".<name>.part-<pid>-<n>"; a
// link planted there by another user of a shared drive led the bytes anywhere.
TEST(FileIo, CopyNeverWritesThroughALinkPlantedAtAGuessableName) {
  test::TempDir dir;
  const std::filesystem::path victim = dir.write("victim", "untouched");
  for (int n = 0; n < 8; ++n) {
    std::filesystem::create_symlink(victim, dir / (".to.part-" + std::to_string(::getpid()) + "-" + std::to_string(n)));
  }
  ASSERT_TRUE(CopyFileAtomically(dir.write("from", "copied"), dir / "to"));
  EXPECT_EQ(ReadWholeFile(victim), "untouched");
  EXPECT_EQ(ReadWholeFile(dir / "to"), "copied");
}

TEST(FileIo, WritingToAPathWithoutAFileNameFails) {
  test::TempDir dir;
  EXPECT_FALSE(WriteFileAtomically(std::filesystem::path(), "x"));
  EXPECT_FALSE(CopyFileAtomically(dir.write("from", "x"), std::filesystem::path()));
}

TEST(FileIo, ReplacingAFileFlushesItsFolderAfterTheRename) {
  test::TempDir dir;
  const std::filesystem::path file = dir / "a.ini";
  test::FlushedFolders().clear();
  ASSERT_TRUE(WriteFileAtomically(file, "x"));
  EXPECT_THAT(test::FlushedFolders(), ::testing::ElementsAre(dir.path()));
  test::FlushedFolders().clear();
  ASSERT_TRUE(CopyFileAtomically(file, dir / "b.ini"));
  EXPECT_THAT(test::FlushedFolders(), ::testing::ElementsAre(dir.path()));
}

TEST(FileIo, KeepsPermissionsOfTheReplacedFile) {
  test::TempDir dir;
  auto file = dir.write("a", "x");
  ::chmod(file.c_str(), 0600);
  ASSERT_TRUE(WriteFileAtomically(file, "y"));
  struct stat st {};
  ::stat(file.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// The pid of a process that has ended.
pid_t EndedPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// A save killed mid-write leaves its temporary beside the target; the next
// start removes such files, and nothing else.
TEST(FileIo, AbandonedTemporariesAreRemovedAndEverythingElseKept) {
  test::TempDir dir;
  const std::string ended = std::to_string(EndedPid());
  const std::string self = std::to_string(::getpid());
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
  const std::vector<std::string> removed = {
      "Bin/config/.config.ini.tmp-" + ended + "-Ab12Cd",  // its writer is gone
      "Lrc/.a.tmp-1.lrc.tmp-" + self + "-Old123",         // untouched for two minutes (set below)
  };
  const std::vector<std::string> kept = {
      ".Music.data.tmp-" + self + "-Xy98Zw",  // a write in progress
      "Bin/config/config.ini",
      ".config.ini.Ab12Cd",                 // another shape
      ".notes.tmp-abc-Ab12Cd",              // no pid
      ".tmp-" + ended + "-Ab12Cd",          // no target name
      ".x.tmp-" + ended + "-Ab1",           // too short a random part
  };
  for (const auto& name : removed) dir.write(name, "partial");
  for (const auto& name : kept) dir.write(name, "keep");
  std::filesystem::last_write_time(dir / removed[1], old);
  std::filesystem::create_directories(dir / (".folder.tmp-" + ended + "-Ab12Cd"));
  std::filesystem::create_symlink(dir / "Bin/config/config.ini", dir / (".link.tmp-" + ended + "-Ab12Cd"));

  RemoveAbandonedTemporaries(dir.path());
  for (const auto& name : removed) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
  EXPECT_TRUE(std::filesystem::is_directory(dir / (".folder.tmp-" + ended + "-Ab12Cd")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / (".link.tmp-" + ended + "-Ab12Cd")));
  EXPECT_EQ(ReadWholeFile(dir / "Bin/config/config.ini"), "keep");
}

}  // namespace
}  // namespace tavio
