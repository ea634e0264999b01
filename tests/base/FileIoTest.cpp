#include "base/FileIo.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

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

TEST(FileIo, KeepsPermissionsOfTheReplacedFile) {
  test::TempDir dir;
  auto file = dir.write("a", "x");
  ::chmod(file.c_str(), 0600);
  ASSERT_TRUE(WriteFileAtomically(file, "y"));
  struct stat st {};
  ::stat(file.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace tavio
