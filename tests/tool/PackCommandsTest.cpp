// The pack commands of tavio-tool, run as a skin author runs them.

#include <gtest/gtest.h>

#include <filesystem>

#include "ToolRun.h"

namespace tavio {
namespace {

namespace fs = std::filesystem;

using test::RunTool;
using test::ToolRun;

TEST(RdbCommand, PackListAndGetRoundTripByteForByte) {
  test::TempDir dir;
  std::string allBytes;
  // Every byte value from 0 to 255 appears once, so any text-mode translation or NUL truncation in
  // pack or get shows up.
  for (int i = 0; i < 256; ++i) allBytes += static_cast<char>(i);
  dir.write("skin/pPause.png", allBytes);
  // Covers a non-ASCII name in a sub-folder and a zero-length file, the two cases most likely to
  // be mangled.
  dir.write("skin/sub/载入鼠标.cur", "cursor");
  dir.write("skin/empty", "");
  const std::string folder = (dir / "skin").string();
  const std::string pack = (dir / "skin/Default.rdb").string();  // inside the folder: never packs itself

  ToolRun packRun = RunTool(dir, {"rdb", "pack", folder, pack});
  ASSERT_EQ(packRun.status, 0) << packRun.err;
  const std::string first = dir.read("skin/Default.rdb");
  // Packing again over the existing pack, which sits inside the folder, must give identical bytes.
  // This shows the pack is left out and that entry order does not depend on the directory listing.
  ASSERT_EQ(RunTool(dir, {"rdb", "pack", folder, pack}).status, 0);
  EXPECT_EQ(dir.read("skin/Default.rdb"), first);  // the same files give the same bytes

  ToolRun list = RunTool(dir, {"rdb", "list", pack});
  EXPECT_EQ(list.status, 0);
  // Entries are listed as backslash-separated paths with a leading backslash, a tab and the size
  // in bytes, sorted by name: empty (0), pPause.png (256), then sub\载入鼠标.cur (6).
  EXPECT_EQ(list.out, "\\empty\t0\n\\pPause.png\t256\n\\sub\\载入鼠标.cur\t6\n");

  EXPECT_EQ(RunTool(dir, {"rdb", "get", pack, "\\pPause.png"}).out, allBytes);
  // Lookup ignores case, and the leading backslash is optional.
  EXPECT_EQ(RunTool(dir, {"rdb", "get", pack, "PPAUSE.PNG"}).out, allBytes);
  EXPECT_EQ(RunTool(dir, {"rdb", "get", pack, "sub\\载入鼠标.cur"}).out, "cursor");
  ToolRun empty = RunTool(dir, {"rdb", "get", pack, "empty"});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "");
}

TEST(RdbCommand, FailsClearlyOnBadArgumentsAndInput) {
  test::TempDir dir;
  // a.png and A.png collide because pack names are matched without case.
  dir.write("clash/a.png", "1");
  dir.write("clash/A.png", "2");
  dir.write("notapack", "plain text");
  dir.write("good/x", "x");
  // A real pack is built first so the final case fails on the entry name, not on the file.
  ASSERT_EQ(RunTool(dir, {"rdb", "pack", (dir / "good").string(), (dir / "good.rdb").string()}).status, 0);
  struct Case {
    std::initializer_list<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{"rdb"}, 2, "usage: tavio-tool rdb"},
      {{"rdb", "pack", (dir / "good").string()}, 2, "usage: tavio-tool rdb"},
      {{"rdb", "pack", (dir / "missing").string(), (dir / "out.rdb").string()}, 1, "is not a folder"},
      {{"rdb", "pack", (dir / "clash").string(), (dir / "out.rdb").string()}, 1, "another name hides it"},
      {{"rdb", "pack", (dir / "good").string(), (dir / "no/such/out.rdb").string()}, 1, "cannot write"},
      {{"rdb", "list", (dir / "missing").string()}, 1, "cannot read"},
      {{"rdb", "list", (dir / "notapack").string()}, 1, "is not a resource pack"},
      {{"rdb", "get", (dir / "good.rdb").string(), "y"}, 1, "\"y\" is not in"},
  };
  // Usage errors exit 2 and bad input exits 1; each case also needs its message somewhere in
  // standard error.
  for (const Case& c : cases) {
    ToolRun run = RunTool(dir, c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // None of the failing pack runs may leave a partial out.rdb behind.
  EXPECT_FALSE(fs::exists(dir / "out.rdb"));
}

TEST(SkinpackCommand, PacksAndChecksPictures) {
  test::TempDir dir;
  // Each file starts with its image format's signature; the rest of the bytes are arbitrary.
  dir.write("1.png", "\x89PNG one");
  dir.write("2.jpg", "\xFF\xD8 two");
  const std::string pack = (dir / "Skin.rdb").string();
  ASSERT_EQ(RunTool(dir, {"skinpack", "pack", pack, (dir / "1.png").string(), (dir / "2.jpg").string()}).status, 0);
  ToolRun good = RunTool(dir, {"skinpack", "check", pack});
  EXPECT_EQ(good.status, 0);
  EXPECT_EQ(good.out, "解包成功: 2 pictures\n");

  std::string damaged = dir.read("Skin.rdb");
  // Changes one byte of the stored content "one" so the pack's check data no longer matches.
  damaged[damaged.find("one")] = 'O';
  dir.write("Damaged.rdb", damaged);
  ToolRun bad = RunTool(dir, {"skinpack", "check", (dir / "Damaged.rdb").string()});
  EXPECT_EQ(bad.status, 1);
  // A failed check still prints its result line, counting 0 pictures, and exits 1.
  EXPECT_EQ(bad.out, "校验数据失败: 0 pictures\n");

  // Packing with no pictures is a usage error (2); a missing picture or pack is an input error
  // (1).
  EXPECT_EQ(RunTool(dir, {"skinpack", "pack", pack}).status, 2);
  EXPECT_EQ(RunTool(dir, {"skinpack", "pack", pack, (dir / "missing.png").string()}).status, 1);
  EXPECT_EQ(RunTool(dir, {"skinpack", "check", (dir / "missing").string()}).status, 1);
}

}  // namespace
}  // namespace tavio
