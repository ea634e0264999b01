#include "base/RunDirectory.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace tavio {
namespace {

TEST(RunDirectory, ResolvesStoredPathsCaseInsensitively) {
  test::TempDir dir;
  dir.write("Bin/res/Default.rdb", "pack");
  RunDirectory run(dir.path());
  EXPECT_EQ(run.Resolve("\\Bin\\Res\\default.RDB"), dir / "Bin/res/Default.rdb");
  EXPECT_EQ(run.Resolve("Bin\\RES\\Default.rdb"), dir / "Bin/res/Default.rdb");
  EXPECT_EQ(run.Resolve("/bin/res/Default.rdb"), dir / "Bin/res/Default.rdb");
}

TEST(RunDirectory, MissingComponentsKeepTheirSpelling) {
  test::TempDir dir;
  dir.write("bin/x", "");
  RunDirectory run(dir.path());
  EXPECT_EQ(run.Resolve("\\Bin\\config\\config.ini"), dir / "bin/config/config.ini");
  EXPECT_EQ(run.Resolve("\\Lrc\\"), dir / "Lrc");
}

TEST(RunDirectory, ExactSpellingWinsOverOtherCases) {
  test::TempDir dir;
  dir.write("Bin/a", "upper");
  dir.write("bin/a", "lower");
  RunDirectory run(dir.path());
  EXPECT_EQ(run.Resolve("\\bin\\a"), dir / "bin/a");
  EXPECT_EQ(run.Resolve("\\Bin\\a"), dir / "Bin/a");
}

TEST(RunDirectory, WritableExecutableFolderIsTheRunDirectory) {
  test::TempDir dir;
  EXPECT_EQ(LocateRunDirectory(dir.path()).root(), dir.path());
}

}  // namespace
}  // namespace tavio
