/*
 * Checks ConfigStore, which reads and writes GB18030 INI files under a run folder through stored
 * paths such as kConfigIni, and gives values back as UTF-8 text, clamped integers or booleans that
 * are true only for 真. SeedDefaultSettings makes the Lrc folder and the seed files in a fixed
 * order. A store learns of other programs' writes by notifications or by file stamps, chosen at
 * construction, and the parameterized suite runs the same scenarios under both. Writes replace the
 * file through a temporary one, are skipped when no byte would change, and keep an unloadable
 * file's bytes, setting an oversize one aside where TakeFilesSetAside reports it.
 */
#include "config/ConfigStore.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "base/FileIo.h"
#include "base/SetAside.h"
#include "base/TextCodec.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

namespace fs = std::filesystem;

// The seed texts are held in UTF-8 with CR LF line ends and compared after conversion to GB18030,
// the encoding the seeded files are in.
constexpr std::string_view kAeroSeedText = "[窗口Aero]\r\n透明度=250\r\n";

constexpr std::string_view kEqSeedText =
    "[频谱]\r\n主颜色=16777215\r\n次颜色=16777215\r\n主颜色透明度=180\r\n次颜色透明度=180\r\n"
    "播放速度=10\r\n频谱宽度=6\r\n"
    "[均衡器]\r\n系统音量=100\r\n20=150\r\n32=150\r\n50=150\r\n64=150\r\n80=150\r\n100=150\r\n125=150\r\n"
    "250=150\r\n500=150\r\n1K=150\r\n2K=150\r\n4K=150\r\n5K=150\r\n8K=150\r\n10K=150\r\n";

constexpr std::string_view kConfigSeedText =
    "[核心配置]\r\n进度条未播放颜色=128\r\n进度条已播放颜色=16754943\r\n进度条未播放颜色透明度=100\r\n"
    "播放滚动标题颜色=16777215\r\n播放总时间颜色=16777215\r\n播放时间颜色=16777215\r\n最小化到托盘=2\r\n"
    "歌手名称标题颜色=16777215\r\n"
    "[界面配置]\r\n播放器上半配色=0\r\n播放器上半配色透明度=180\r\n播放器上半次配色=0\r\n播放器下半配色=0\r\n"
    "播放器下半次配色=0\r\n播放器下半次配色透明度=180\r\n"
    "[歌词配置]\r\n歌词颜色=16777215\r\n歌词颜色透明度=180\r\n淡入颜色=65535\r\n淡入颜色描边=0\r\n"
    "淡入颜色描边透明度=180\r\n字体大小=16\r\n字体=宋体\r\n自动下载歌词=真\r\n获取歌手头像及专辑=真\r\n"
    "[列表配置]\r\n列表框选中颜色=36583\r\n播放中颜色=12607488\r\n序号颜色=16777215\r\n歌曲颜色=16777215\r\n"
    "时间颜色=16777215\r\n滚动条激活颜色=255\r\n滚动条未激活颜色=65280\r\n滚动条未拉动颜色=65535\r\n"
    "滚动条拉动颜色=16711824\r\n"
    "[全局配置]\r\n音量=80\r\n全局背景=Bin\\Res\\skin.png\r\n";

// Settings files hold GB18030 bytes.
fs::path WriteIni(const test::TempDir& dir, std::string_view relative, std::string_view utf8) {
  // Returns the path written, so tests can stat or rewrite the same file.
  return dir.write(relative, Utf8ToGb18030(utf8));
}

TEST(ConfigStore, FirstStartCreatesFoldersAndSeedFilesByteForByte) {
  test::TempDir dir;
  ConfigStore store{RunDirectory(dir.path())};
  store.SeedDefaultSettings();
  // A first start also makes the Lrc folder, and baidu.ini is not among the seed files.
  EXPECT_TRUE(fs::is_directory(dir / "Lrc"));
  EXPECT_EQ(dir.read("Bin/config/Aero.ini"), Utf8ToGb18030(kAeroSeedText));
  EXPECT_EQ(dir.read("Bin/config/EQ.ini"), Utf8ToGb18030(kEqSeedText));
  EXPECT_EQ(dir.read("Bin/config/config.ini"), Utf8ToGb18030(kConfigSeedText));
  EXPECT_FALSE(fs::exists(dir / "Bin/config/baidu.ini"));
  EXPECT_EQ(store.ReadSetting(kConfigIni, "歌词配置", "字体"), "宋体");
  // The seeded 真 reads as true.
  EXPECT_TRUE(store.ReadBoolSetting(kConfigIni, "歌词配置", "自动下载歌词"));
}

TEST(ConfigStore, SeedingStopsAtTheFirstFileThatExists) {
  struct Case {
    const char* existing;
    bool aeroSeeded, eqCreated, configCreated;
  } cases[] = {
      {"Bin/config/Aero.ini", false, false, false},
      {"Bin/config/EQ.ini", true, false, false},
      {"Bin/config/config.ini", true, true, false},
  };
  // Seeding goes Aero.ini, EQ.ini, config.ini and stops at the first that exists: with Aero.ini
  // present nothing is seeded, with EQ.ini present only Aero.ini is.
  for (const Case& c : cases) {
    test::TempDir dir;
    dir.write(c.existing, "[mine]\r\nx=1\r\n");
    ConfigStore store{RunDirectory(dir.path())};
    store.SeedDefaultSettings();
    EXPECT_EQ(dir.read("Bin/config/Aero.ini") == Utf8ToGb18030(kAeroSeedText), c.aeroSeeded) << c.existing;
    // The file that already existed is left out of each "created" check, since it exists either
    // way.
    EXPECT_EQ(fs::exists(dir / "Bin/config/EQ.ini") && std::string(c.existing) != "Bin/config/EQ.ini", c.eqCreated);
    EXPECT_EQ(fs::exists(dir / "Bin/config/config.ini") && std::string(c.existing) != "Bin/config/config.ini",
              c.configCreated);
    // The existing file keeps its bytes, and Lrc is made in every case.
    EXPECT_EQ(dir.read(c.existing), "[mine]\r\nx=1\r\n");
    EXPECT_TRUE(fs::is_directory(dir / "Lrc"));
  }
}

TEST(ConfigStore, MissingFilesSectionsAndKeysReadEmpty) {
  test::TempDir dir;
  WriteIni(dir, "Bin/config/config.ini", "[全局配置]\r\n音量=80\r\n");
  ConfigStore store{RunDirectory(dir.path())};
  // A missing file, section or key reads as an empty string, and as 0 and false below.
  EXPECT_EQ(store.ReadSetting(kBaiduIni, "当前正在播放", "播放中"), "");
  EXPECT_EQ(store.ReadSetting(kConfigIni, "核心配置", "音量"), "");
  EXPECT_EQ(store.ReadSetting(kConfigIni, "全局配置", "PlayMode"), "");
  EXPECT_EQ(store.ReadIntSetting(kConfigIni, "全局配置", "PlayMode"), 0);
  EXPECT_FALSE(store.ReadBoolSetting(kConfigIni, "全局配置", "PlayMode"));
}

TEST(ConfigStore, NumbersAndBooleansFromStoredText) {
  test::TempDir dir;
  ConfigStore store{RunDirectory(dir.path())};
  fs::create_directories(dir / "Bin/config");
  struct IntCase {
    const char* text;
    std::int32_t expected;
  } ints[] = {
      {"250", 250},          {"-1", -1},       {"+7", 7},     {"12abc", 12},
      {"abc", 0},            {"", 0},          {"-", 0},      {"0x10", 0},
      {"2147483647", 2147483647},              {"2147483648", 2147483647},
      {"99999999999999999999999", 2147483647}, {"-2147483648", -2147483648},
      {"-99999999999", -2147483648},
  };
  // Integers take an optional sign and the leading decimal digits, stop at the first other
  // character, give 0 with no digits (so "0x10" is 0), and clamp to the int32 range, e.g.
  // "2147483648" gives 2147483647.
  for (const IntCase& c : ints) {
    // Each write replaces the same key's value, so every case reads only its own text.
    store.WriteSetting(kConfigIni, "s", "k", c.text);
    EXPECT_EQ(store.ReadIntSetting(kConfigIni, "s", "k"), c.expected) << c.text;
  }
  struct Int64Case {
    const char* text;
    std::int64_t expected;
  } int64s[] = {
      {"2147483648", 2147483648},  {"-5", -5}, {"7x", 7}, {"", 0},
      {"9223372036854775807", INT64_MAX},       {"9223372036854775808", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},      {"-99999999999999999999", INT64_MIN},
  };
  // The 64-bit reader keeps the same rules over the int64 range.
  for (const Int64Case& c : int64s) {
    store.WriteSetting(kConfigIni, "s", "k", c.text);
    EXPECT_EQ(store.ReadInt64Setting(kConfigIni, "s", "k"), c.expected) << c.text;
  }
  // Only the exact text 真 is true; "1", "true", "是" and "真 x" are not.
  for (const char* text : {"1", "true", "是", "真 x", "假"}) {
    store.WriteSetting(kConfigIni, "s", "b", text);
    EXPECT_FALSE(store.ReadBoolSetting(kConfigIni, "s", "b")) << text;
  }
  store.WriteBoolSetting(kConfigIni, "s", "b", true);
  // WriteBoolSetting stores true as 真, the one text ReadBoolSetting accepts.
  EXPECT_EQ(store.ReadSetting(kConfigIni, "s", "b"), "真");
  EXPECT_TRUE(store.ReadBoolSetting(kConfigIni, "s", "b"));
  store.WriteIntSetting(kConfigIni, "s", "i", -42);
  // Integers are written as plain decimal text.
  EXPECT_EQ(store.ReadSetting(kConfigIni, "s", "i"), "-42");
}

// Both ways a store learns of outside writes: notifications report a change a
// moment after it happened, so the reads go on until the value appears (or a
// deadline far beyond any frame passes); file stamps see it at once.
class ConfigStoreOutsideWrites : public testing::TestWithParam<ConfigStore::ChangeDetection> {
 protected:
  std::string ReadUntil(const ConfigStore& store, std::string_view section, std::string_view key,
                        std::string_view expected) {
    // Polls every millisecond for up to ten seconds and returns the last value read, so a failure
    // shows what was seen.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string value = store.ReadSetting(kEqIni, section, key);
    while (value != expected && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      value = store.ReadSetting(kEqIni, section, key);
    }
    return value;
  }
};

TEST_P(ConfigStoreOutsideWrites, SeesEveryWriteByAnotherProgram) {
  test::TempDir dir;
  auto file = WriteIni(dir, "Bin/config/EQ.ini", "[频谱]\r\n主颜色=111\r\n");
  ConfigStore store{RunDirectory(dir.path()), GetParam()};
  ASSERT_EQ(store.ReadSetting(kEqIni, "频谱", "主颜色"), "111");

  // Same size, same inode, modification time put back: only the bytes differ.
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  const std::string changed = Utf8ToGb18030("[频谱]\r\n主颜色=222\r\n");
  std::ofstream(file, std::ios::binary | std::ios::in | std::ios::out).write(changed.data(), std::ssize(changed));
  // utimensat puts back the access and modification times read before the write.
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  EXPECT_EQ(ReadUntil(store, "频谱", "主颜色", "222"), "222");

  // Replaced by another writer, and then removed.
  WriteIni(dir, "Bin/config/EQ.ini", "[频谱]\r\n主颜色=333\r\n");
  EXPECT_EQ(ReadUntil(store, "频谱", "主颜色", "333"), "333");
  fs::remove(file);
  // Once the file is removed, the key reads empty.
  EXPECT_EQ(ReadUntil(store, "频谱", "主颜色", ""), "");

  // The whole folder removed and made again: a new folder under the old name.
  fs::remove_all(dir / "Bin/config");
  WriteIni(dir, "Bin/config/EQ.ini", "[频谱]\r\n主颜色=444\r\n");
  // The store must find the file in a new folder made under the old name.
  EXPECT_EQ(ReadUntil(store, "频谱", "主颜色", "444"), "444");
  fs::rename(dir / "Bin/config", dir / "Bin/old");
  WriteIni(dir, "Bin/config/EQ.ini", "[频谱]\r\n主颜色=555\r\n");
  EXPECT_EQ(ReadUntil(store, "频谱", "主颜色", "555"), "555");
  // After the rename the store follows the path, not the moved folder, so 666 in Bin/old is never
  // read and 777 is.
  WriteIni(dir, "Bin/old/EQ.ini", "[频谱]\r\n主颜色=666\r\n");  // no longer the store's file
  WriteIni(dir, "Bin/config/EQ.ini", "[频谱]\r\n主颜色=777\r\n");
  EXPECT_EQ(ReadUntil(store, "频谱", "主颜色", "777"), "777");
}

TEST_P(ConfigStoreOutsideWrites, SeesAnotherProcessRewriteInPlaceAndByRename) {
  test::TempDir dir;
  const fs::path file = WriteIni(dir, "Bin/config/EQ.ini", "[s]\r\nk=1\r\n");
  ConfigStore store{RunDirectory(dir.path()), GetParam()};
  ASSERT_EQ(store.ReadSetting(kEqIni, "s", "k"), "1");
  // Single quotes keep the path one word for the shell.
  const std::string quoted = "'" + file.string() + "'";
  const struct {
    std::string command;
    std::string_view value;
  } writes[] = {
      {"printf '[s]\\r\\nk=2\\r\\n' > " + quoted, "2"},                                    // same inode, truncated
      {"printf '[s]\\r\\nk=3\\r\\n' > " + quoted + ".new && mv " + quoted + ".new " + quoted, "3"},  // renamed over
      {"printf '[s]\\r\\nk=44\\r\\n' >> " + quoted, "3"},  // appended: the first key still wins
      {"printf '[s]\\r\\nk=5\\r\\n' 1<> " + quoted, "5"},  // overwritten in place, not truncated
  };
  for (const auto& write : writes) {
    // std::system runs each command through the shell, and 0 means it succeeded.
    ASSERT_EQ(std::system(write.command.c_str()), 0) << write.command;
    EXPECT_EQ(ReadUntil(store, "s", "k", write.value), write.value) << write.command;
  }
  // The appended copy of the key is seen too once the first goes.
  ASSERT_EQ(std::system(("printf '[t]\\r\\nk=0\\r\\n' 1<> " + quoted).c_str()), 0);
  // By now the file is "[s] k=5" followed by the appended "[s] k=44"; overwriting the first nine
  // bytes with "[t] k=0" moves the first copy into section t, so k=44 is the first k left in s.
  EXPECT_EQ(ReadUntil(store, "s", "k", "44"), "44");
}

INSTANTIATE_TEST_SUITE_P(, ConfigStoreOutsideWrites,
                         testing::Values(ConfigStore::ChangeDetection::Notifications,
                                         ConfigStore::ChangeDetection::FileStamps),
                         [](const auto& param) {
                           // Names each instantiation after its detection mode.
                           return param.param == ConfigStore::ChangeDetection::Notifications ? "Notifications"
                                                                                            : "FileStamps";
                         });

TEST(ConfigStore, FindsFilesWhateverTheirLetterCase) {
  test::TempDir dir;
  // Every component's letter case differs from the path the store asks for.
  WriteIni(dir, "bin/CONFIG/Config.INI", "[全局配置]\r\n音量=55\r\n");
  ConfigStore store{RunDirectory(dir.path())};
  EXPECT_EQ(store.ReadIntSetting(kConfigIni, "全局配置", "音量"), 55);
  EXPECT_TRUE(store.WriteSetting(kConfigIni, "全局配置", "音量", "56"));
  // The write goes to the file found, keeping its spelling, rather than making a second one.
  EXPECT_EQ(dir.read("bin/CONFIG/Config.INI"), Utf8ToGb18030("[全局配置]\r\n音量=56\r\n"));
}

TEST(ConfigStore, WriteNeverReplacesAFileItCannotRead) {
  test::TempDir dir;
  dir.write("Bin/config/config.ini/inside", "x");  // a folder where the file should be
  ConfigStore store{RunDirectory(dir.path())};
  // A folder where config.ini should be cannot be read, so the write fails and the folder's
  // contents stay.
  EXPECT_FALSE(store.WriteSetting(kConfigIni, "a", "b", "c"));
  EXPECT_EQ(dir.read("Bin/config/config.ini/inside"), "x");
  // Writing under a folder that does not exist fails.
  EXPECT_FALSE(store.WriteSetting("\\Bin\\missing\\x.ini", "a", "b", "c"));  // folders are not created
}

// A settings write after a load: whatever the file held survives, in the
// rewritten file (lines are kept as read) or, for a file too large to load,
// in the one beside it that the notice names.
TEST(ConfigStore, LoadThenWriteNeverLosesTheFilesBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t size;  // the file is extended with zeros to this size
  };
  const Case cases[] = {
      {"garbage", "\x89PNG\r\n\x1A\n\xFF\xFE\x01junk[", 0},
      {"NUL", std::string("[全局配置]\r\n音") + '\0' + "量=5\r\n", 0},
      {"wrong encoding", "[caf\xE9]\r\nk\xE9=\xFF\xFE\r\n", 0},
      {"no line end", "[a]\r\nb=1", 0},
      {"oversize", "[全局配置]\r\n音量=5\r\n", (std::size_t{16} << 20) + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const fs::path file = dir.write("Bin/config/config.ini", c.bytes);
    // Extends the file with zeros to one byte past 16 MiB, too large for the store to load.
    if (c.size > 0) fs::resize_file(file, c.size);
    // The original is read with a 64 MiB cap so even the oversize file is captured whole.
    const std::string original = ReadWholeFile(file, std::size_t{64} << 20).value();
    // Clears set-aside names left from earlier, so the list checked below comes from this case
    // alone.
    TakeFilesSetAside();

    ConfigStore store{RunDirectory(dir.path())};
    // None of these files yields the key, so it reads 0.
    EXPECT_EQ(store.ReadIntSetting(kConfigIni, "全局配置", "音量"), 0);
    ASSERT_TRUE(store.WriteSetting(kConfigIni, "全局配置", "PlayMode", "2"));
    EXPECT_EQ(store.ReadIntSetting(kConfigIni, "全局配置", "PlayMode"), 2);

    const std::string written = dir.read("Bin/config/config.ini");
    const auto named = TakeFilesSetAside();
    if (c.size == 0) {
      // A file small enough to load is rewritten with its original bytes first, and nothing is set
      // aside.
      EXPECT_EQ(written.substr(0, original.size()), original);
      EXPECT_TRUE(named.empty());
      continue;
    }
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].parent_path(), file.parent_path());
    // The set-aside copy sits beside the file and its name starts with config.ini.bad-.
    EXPECT_EQ(named[0].filename().string().rfind("config.ini.bad-", 0), 0u) << named[0];
    EXPECT_EQ(ReadWholeFile(named[0], std::size_t{64} << 20), original);
    // The rewritten file then holds only the new setting.
    EXPECT_EQ(written, Utf8ToGb18030("[全局配置]\r\nPlayMode=2\r\n"));
  }
}

// Every write replaces the file through a temporary one, so a write shows as
// an inode other than the one just before it.
ino_t InodeOf(const fs::path& file) {
  struct stat st {};
  // 0 stands for a file that stat cannot reach.
  return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(ConfigStore, AWriteThatChangesNoByteTouchesNothing) {
  test::TempDir dir;
  const fs::path file = WriteIni(dir, "Bin/config/config.ini", "[全局配置]\r\n音量=80\r\n");
  ConfigStore store{RunDirectory(dir.path())};
  const struct {
    std::string_view value;
    bool written;
  } writes[] = {
      {"80", false},  // as on disk
      {"81", true},
      {"81", false},  // as last written
      {"80", true},
  };
  // Writing the value on disk, or the one last written, keeps the inode; a different value
  // replaces the file and so changes it.
  for (const auto& write : writes) {
    const ino_t before = InodeOf(file);
    EXPECT_TRUE(store.WriteSetting(kConfigIni, "全局配置", "音量", write.value));
    EXPECT_EQ(InodeOf(file) != before, write.written) << write.value;
    EXPECT_EQ(dir.read("Bin/config/config.ini"),
              Utf8ToGb18030("[全局配置]\r\n音量=" + std::string(write.value) + "\r\n"));
  }
}

TEST(ConfigStore, AWriteMatchingAnOutdatedCopyStillWrites) {
  test::TempDir dir;
  WriteIni(dir, "Bin/config/EQ.ini", "[s]\r\nk=1\r\n");
  ConfigStore store{RunDirectory(dir.path()), ConfigStore::ChangeDetection::FileStamps};
  ASSERT_EQ(store.ReadSetting(kEqIni, "s", "k"), "1");
  WriteIni(dir, "Bin/config/EQ.ini", "[s]\r\nk=2\r\n");  // another program
  // The store's copy still says 1 while the file holds 2, so writing 1 changes bytes on disk and
  // must happen.
  EXPECT_TRUE(store.WriteSetting(kEqIni, "s", "k", "1"));
  EXPECT_EQ(dir.read("Bin/config/EQ.ini"), Utf8ToGb18030("[s]\r\nk=1\r\n"));
}

TEST(ConfigStore, ReadersOnOtherThreadsSeeWholeValues) {
  test::TempDir dir;
  fs::create_directories(dir / "Bin/config");
  ConfigStore store{RunDirectory(dir.path())};
  std::atomic<bool> done = false;
  // The reader runs during all the writes; each value it sees must be empty or a whole "value-"
  // text, never part of one.
  std::thread reader([&] {
    while (!done) {
      std::string value = store.ReadSetting(kConfigIni, "s", "k");
      ASSERT_TRUE(value.empty() || value.starts_with("value-")) << value;
    }
  });
  for (int i = 0; i < 30; ++i) {
    // Writes to a second key interleave with those to k.
    store.WriteIntSetting(kConfigIni, "s", "n", i);
    store.WriteSetting(kConfigIni, "s", "k", "value-" + std::to_string(i));
  }
  done = true;
  reader.join();
  // After the writer finishes, the last value written is read.
  EXPECT_EQ(store.ReadSetting(kConfigIni, "s", "k"), "value-29");
}

TEST(ConfigStore, ColorRefToArgbSwapsRedAndBlue) {
  // The stored number holds red in its low byte and blue in its third, so 255 becomes red
  // 0xFF0000, and opacity 80 becomes alpha 0x50.
  EXPECT_EQ(ColorRefToArgb(255, 80, true), 0x50FF0000u);
  // 12607488 is 0xC06000; with the last argument false the alpha is 0xFF whatever the opacity.
  EXPECT_EQ(ColorRefToArgb(12607488, 80, false), 0xFF0060C0u);  // blue-ish (0, 96, 192)
  // -1 keeps its low 24 bits, white, and 180 becomes alpha 0xB4.
  EXPECT_EQ(ColorRefToArgb(-1, 180, true), 0xB4FFFFFFu);        // a stored "-1" is drawn as converted
  // Opacities above 255 clamp to 255, and those below 0 clamp to 0.
  EXPECT_EQ(ColorRefToArgb(0, 300, true), 0xFF000000u);         // unchecked opacities clamp
  EXPECT_EQ(ColorRefToArgb(0, -5, true), 0x00000000u);
}

}  // namespace
}  // namespace tavio
