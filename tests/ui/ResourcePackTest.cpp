/*
 * Checks the resource pack. A pack is a zlib-compressed file whose expanded text is a GB18030
 * index of bracketed names with start and length keys, then a separator, then the packed bytes.
 * The helpers build such files by hand, so each test can set the header, the declared size and the
 * index directly. A lookup goes to the pack first. It falls back to a loose file under the run
 * directory when no pack is loaded or an entry's values are unusable, matching names regardless of
 * case or a leading backslash.
 */
#include "ui/ResourcePack.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include "base/TextCodec.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

// Sits once between the index text and the packed data; a file lacking it is refused as damaged.
constexpr std::string_view kSeparator = "\r\n\xA1\xB6\xA3\xC0<<End>>\xA3\xC0\xA1\xB7\r\n";

std::string Compress(std::string_view bytes) {
  // compressBound gives the most bytes compress can need, so the buffer is sized before the call
  // and then cut to the length compress writes back into size.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
           static_cast<uLong>(bytes.size()));
  out.resize(size);
  return out;
}

std::string U32LE(std::uint32_t value) {
  std::string bytes;
  // Lowest byte first, so 0x033E0F0D becomes the bytes 0D 0F 3E 03.
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}

// A pack file: magic, the declared expanded size, the zlib stream.
std::string PackFile(std::string_view expanded, std::uint32_t declaredSize) {
  // The declared size is separate so a test can lie with it: the damaged cases pass zero, one less
  // than the real size, or more than 256 MiB.
  return U32LE(0x033E0F0D) + U32LE(declaredSize) + Compress(expanded);
}

// A pack whose index is the given UTF-8 text (stored as GB18030).
std::string PackWithIndex(std::string_view index, std::string_view data) {
  // Only the index is converted to GB18030; the data follows the separator unchanged, and the
  // declared size is the true expanded length.
  std::string expanded = Utf8ToGb18030(index) + std::string(kSeparator) + std::string(data);
  return PackFile(expanded, static_cast<std::uint32_t>(expanded.size()));
}

TEST(ResourcePack, BuiltPackAnswersEveryNameWithOrWithoutBackslashInAnyCase) {
  test::TempDir dir;
  ResourcePack pack{RunDirectory(dir.path())};
  // The builder stores each name with one leading backslash, as ResourceNames shows, and an entry
  // with empty data is still found.
  pack.LoadResourcePack(BuildResourcePack({{"pPause.png", "pause"}, {"\\载入鼠标.cur", "cursor"}, {"empty", ""}}));
  EXPECT_EQ(pack.GetResource("pPause.png"), "pause");
  EXPECT_EQ(pack.GetResource("\\pPause.png"), "pause");
  EXPECT_EQ(pack.GetResource("\\PPAUSE.PNG"), "pause");
  EXPECT_EQ(pack.GetResource("载入鼠标.cur"), "cursor");
  // FindPacked tells an empty packed entry (an empty string) from an absent one (nullopt).
  EXPECT_EQ(pack.FindPacked("empty"), "");
  EXPECT_EQ(pack.FindPacked("other"), std::nullopt);
  EXPECT_EQ(pack.ResourceNames(), (std::vector<std::string>{"\\pPause.png", "\\载入鼠标.cur", "\\empty"}));
}

TEST(ResourcePack, IndexValuesDecideBetweenPackAndLooseFile) {
  test::TempDir dir;
  dir.write("b.png", "loose");
  // The data is ten digits, so a slice reads off directly: start 2 length 3 gives 234, and start 8
  // length 10 is cut to 89.
  struct Case {
    const char* lines;  // the section's body
    const char* expected;
  } cases[] = {
      {"起始位置=2\r\n文件长度=3", "234"},
      {"文件长度=3\r\n起始位置=2", "234"},
      {"起始位置=0\r\n文件长度=0", ""},        // empty, and no fallback
      {"起始位置=8\r\n文件长度=10", "89"},     // cut at the end of the data
      {"起始位置=10\r\n文件长度=1", ""},       // starts at the end: empty, no fallback
      {"起始位置=2.9\r\n文件长度=1.5", "2"},   // fractions truncate
      {"起始位置= 2 \r\n文件长度=1", "2"},
      {"起始位置=2", "loose"},                 // no length
      {"起始位置=-10\r\n文件长度=1", "loose"},
      {"起始位置=-5\r\n文件长度=1", "loose"},  // other negative values: not in the pack
      {"起始位置=2\r\n文件长度=-1", "loose"},
      {"起始位置=abc\r\n文件长度=1", "loose"}, // not numbers: not in the pack
      {"起始位置=2x\r\n文件长度=1", "loose"},
      {"起始位置=99999999999999999999\r\n文件长度=1", "loose"},
      {"x起始位置=1\r\n文件长度=1", "1"},      // a key need not start its line
      {"起始位置=3\r\n起始位置=1\r\n文件长度=1", "3"},
  };
  for (const Case& c : cases) {
    // A fresh pack for each case, after a well-formed a.png section, so only b.png's body differs.
    ResourcePack pack{RunDirectory(dir.path())};
    pack.LoadResourcePack(PackWithIndex("[\\a.png]\r\n起始位置=0\r\n文件长度=1\r\n[\\b.png]\r\n" + std::string(c.lines),
                                        "0123456789"));
    // A loose b.png exists, so "loose" marks values the pack refused, while an empty result means
    // the pack answered with nothing.
    EXPECT_EQ(pack.GetResource("b.png"), c.expected) << c.lines;
  }
}

TEST(ResourcePack, SectionBodyEndsAtTheNextBracket) {
  test::TempDir dir;
  dir.write("a.png", "loose");
  ResourcePack pack{RunDirectory(dir.path())};
  // a.png's section has no keys before the next bracket, so it falls back to the loose file
  // instead of taking b.png's values.
  pack.LoadResourcePack(PackWithIndex("[\\a.png]\r\n[\\b.png]\r\n起始位置=1\r\n文件长度=2", "0123"));
  EXPECT_EQ(pack.GetResource("a.png"), "loose");
  EXPECT_EQ(pack.GetResource("b.png"), "12");
}

TEST(ResourcePack, DamagedPacksFallBackToLooseFiles) {
  // good is a valid built pack to cut and corrupt; expanded and stream hold the same content built
  // by hand, so the size and the stream can be changed one at a time.
  const std::string good = BuildResourcePack({{"x.png", "packed"}});
  const std::string expanded = Utf8ToGb18030("[\\x.png]\r\n起始位置=0\r\n文件长度=6") + std::string(kSeparator) + "packed";
  const auto size = static_cast<std::uint32_t>(expanded.size());
  std::string stream = Compress(expanded);
  struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"empty", ""},
      {"header only", good.substr(0, 8)},
      {"short header", good.substr(0, 7)},
      {"wrong magic", U32LE(0x033E0F0E) + good.substr(4)},
      {"zero size", PackFile(expanded, 0)},
      {"expands beyond its declared size", PackFile(expanded, size - 1)},
      {"absurd size", PackFile(expanded, (256u << 20) + 1)},
      {"cut stream", good.substr(0, good.size() - 3)},
      {"damaged stream", good.substr(0, 8) + std::string(stream.size(), '\x55')},
      {"no separator", PackFile("[\\x.png]\r\n起始位置=0\r\n文件长度=6", 40)},
      // Every lookup scans the index: one of megabytes of "[" would cost seconds each.
      {"index past its cap", PackFile(std::string(kMaxPackIndex + 1, '[') + std::string(kSeparator) + "packed",
                                      static_cast<std::uint32_t>(kMaxPackIndex + 1 + kSeparator.size() + 6))},
  };
  test::TempDir dir;
  dir.write("x.png", "loose");
  // Every case must leave the pack unloaded and serve x.png from the loose file.
  for (const Case& c : cases) {
    ResourcePack pack{RunDirectory(dir.path())};
    pack.LoadResourcePack(c.file);
    EXPECT_FALSE(pack.isLoaded()) << c.what;
    EXPECT_EQ(pack.GetResource("x.png"), "loose") << c.what;
  }
  // Exactly the declared size fits; twice it, which a damaged or hostile pack
  // could once claim, no longer does.
  ResourcePack pack{RunDirectory(dir.path())};
  pack.LoadResourcePack(PackFile(expanded, size));
  EXPECT_EQ(pack.GetResource("x.png"), "packed");
  ResourcePack twice{RunDirectory(dir.path())};
  // Expanding to twice the declared size is refused even though the index and data in front are
  // intact.
  twice.LoadResourcePack(PackFile(expanded + std::string(expanded.size(), 'z'), size));
  EXPECT_FALSE(twice.isLoaded());
}

TEST(ResourcePack, BuildingRefusesAnIndexPastTheCap) {
  std::vector<PackEntry> entries;
  // Adds entries until their count times 40 passes kMaxPackIndex, which makes the built index go
  // over the cap; cut back to 100, the same names build.
  for (int n = 0; entries.size() * 40 <= kMaxPackIndex; ++n) entries.push_back({"picture" + std::to_string(n), ""});
  EXPECT_TRUE(BuildResourcePack(entries).empty());
  entries.resize(100);
  EXPECT_FALSE(BuildResourcePack(entries).empty());
}

TEST(ResourcePack, WithoutAPackLooseFilesAreReadCaseInsensitively) {
  test::TempDir dir;
  dir.write("图标.ico", "icon");
  dir.write("Bin/Res/Skin.png", "skin");
  ResourcePack pack{RunDirectory(dir.path())};
  // An empty file loads no pack, so every lookup reads loose files: backslash paths map into
  // subdirectories matched regardless of case, and a missing file gives an empty string.
  pack.LoadResourcePack("");
  EXPECT_EQ(pack.GetResource("图标.ico"), "icon");
  EXPECT_EQ(pack.GetResource("\\bin\\res\\skin.png"), "skin");
  EXPECT_EQ(pack.GetResource("missing.png"), "");
}

TEST(ResourcePack, RefusesNamesThatWouldBreakTheIndex) {
  // Empty names, line breaks and a lone 0xFF byte (not UTF-8) are refused both by IsPackableName
  // and by the builder, which then returns an empty file.
  for (std::string_view name : {"", "a\rb", "a\nb", "\xFF"}) {
    EXPECT_FALSE(IsPackableName(name)) << name;
    EXPECT_EQ(BuildResourcePack({{std::string(name), "x"}}), "") << name;
  }
  // Brackets and backslashes inside a name are allowed.
  EXPECT_TRUE(IsPackableName("sub\\cover[1].jpg"));
}

}  // namespace
}  // namespace tavio
