/*
 * Checks how RunDirectory maps stored Windows-style paths onto the disk and how LocateRunDirectory
 * chooses the folder the player runs in. Resolve takes backslashes or slashes, with or without a
 * leading separator, matches existing components without regard to letter case, and returns an
 * empty path when any component is "..". LocateRunDirectory keeps the program folder only when
 * IsGuardedByUser holds for it; otherwise it takes a tavio folder under XDG_DATA_HOME and seeds it
 * from the program folder. ScopedEnvironment points that variable, or HOME, at test values for one
 * scope.
 */
#include "base/RunDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "base/FileIo.h"
#include "support/FolderEvents.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

TEST(RunDirectory, ResolvesStoredPathsCaseInsensitively) {
  test::TempDir dir;
  dir.write("Bin/res/Default.rdb", "pack");
  RunDirectory run(dir.path());
  EXPECT_EQ(run.Resolve("\\Bin\\Res\\default.RDB"), dir / "Bin/res/Default.rdb");
  EXPECT_EQ(run.Resolve("Bin\\RES\\Default.rdb"), dir / "Bin/res/Default.rdb");
  // A leading slash counts the same as a backslash or none, and "bin" still finds the stored
  // "Bin".
  EXPECT_EQ(run.Resolve("/bin/res/Default.rdb"), dir / "Bin/res/Default.rdb");
}

TEST(RunDirectory, MissingComponentsKeepTheirSpelling) {
  test::TempDir dir;
  dir.write("bin/x", "");
  RunDirectory run(dir.path());
  EXPECT_EQ(run.Resolve("\\Bin\\config\\config.ini"), dir / "bin/config/config.ini");
  // Components that do not exist keep the spelling given, and a trailing separator is dropped.
  EXPECT_EQ(run.Resolve("\\Lrc\\"), dir / "Lrc");
}

TEST(RunDirectory, ExactSpellingWinsOverOtherCases) {
  test::TempDir dir;
  dir.write("Bin/a", "upper");
  dir.write("bin/a", "lower");
  RunDirectory run(dir.path());
  // With both spellings on disk, the one that matches exactly is taken.
  EXPECT_EQ(run.Resolve("\\bin\\a"), dir / "bin/a");
  EXPECT_EQ(run.Resolve("\\Bin\\a"), dir / "Bin/a");
}

TEST(RunDirectory, ParentComponentsAreRefused) {
  test::TempDir dir;
  RunDirectory run(dir.path() / "run");
  for (std::string_view stored : {"\\Lrc\\..\\..\\Music\\a.lrc", "..", "Bin/../x", "\\Lrc\\..\\Bin"}) {
    // Any ".." component refuses the whole path, even one that would stay inside the run folder.
    EXPECT_EQ(run.Resolve(stored), std::filesystem::path()) << stored;
  }
  // "...lrc" is an ordinary name, not a parent component.
  EXPECT_EQ(run.Resolve("\\Lrc\\...lrc"), dir / "run/Lrc/...lrc");
}

TEST(RunDirectory, WritableExecutableFolderIsTheRunDirectory) {
  test::TempDir dir;
  EXPECT_EQ(LocateRunDirectory(dir.path()).root(), dir.path());
}

// Sets an environment variable for one scope, or removes it for a null value.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    // The old value is saved before the change so the destructor can restore it, or unset the
    // variable if there was none.
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnvironment() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

// A folder another user can write to could hold a program the player starts.
TEST(RunDirectory, FoldersOthersCanWriteToAreNotTaken) {
  test::TempDir dir;
  const std::filesystem::path shared = dir / "shared";
  const std::filesystem::path data = dir / "data";
  std::filesystem::create_directories(shared);
  ::chmod(shared.c_str(), 0777);
  ScopedEnvironment xdg("XDG_DATA_HOME", data.c_str());
  dir.write("shared/Bin/config/config.ini", "seed");
  const RunDirectory located = LocateRunDirectory(shared);
  // The data folder data/tavio is used instead, and the seed file is copied into it.
  EXPECT_EQ(located.root(), data / "tavio") << "a world-writable program folder is passed over";
  EXPECT_EQ(ReadWholeFile(data / "tavio/Bin/config/config.ini"), "seed");

  std::filesystem::create_directories(data / "prepared");
  ::chmod((data / "prepared").c_str(), 0777);
  ScopedEnvironment prepared("XDG_DATA_HOME", (data / "prepared").c_str());
  std::filesystem::create_directories(data / "prepared/tavio");
  ::chmod((data / "prepared/tavio").c_str(), 0777);
  // When the prepared tavio data folder is 0777 too, neither folder is guarded and the program
  // folder is returned.
  EXPECT_EQ(LocateRunDirectory(shared).root(), shared) << "nor is a data folder others prepared";

  EXPECT_TRUE(IsGuardedByUser(data / "tavio"));
  EXPECT_FALSE(IsGuardedByUser(shared));
  // A folder that does not exist is not guarded.
  EXPECT_FALSE(IsGuardedByUser(dir / "missing"));
  // Only root may give the folder to another user id; otherwise this check is skipped.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown((data / "tavio").c_str(), 65534, 65534), 0);
    EXPECT_FALSE(IsGuardedByUser(data / "tavio")) << "a folder of another user";
  }
}

TEST(RunDirectory, AFolderOthersOrItsGroupMayWriteIsNotGuarded) {
  test::TempDir dir;
  const std::filesystem::path folder = dir / "run";
  std::filesystem::create_directories(folder);
  // Group write, others write, both, and group-only access each refuse the folder; 0755 below is
  // accepted.
  for (const mode_t mode : {0775, 0757, 0777, 0770}) {
    ::chmod(folder.c_str(), mode);
    EXPECT_FALSE(IsGuardedByUser(folder)) << std::oct << mode;
  }
  ::chmod(folder.c_str(), 0755);
  EXPECT_TRUE(IsGuardedByUser(folder));
}

// A first start killed while seeding once left a torn settings file that
// later starts kept, since seeding skips files that exist.
TEST(RunDirectory, SeedingPutsEachFileInPlaceOnlyWhenComplete) {
  test::TempDir dir;
  const std::filesystem::path program = dir / "program";
  std::filesystem::create_directories(program);
  ::chmod(program.c_str(), 0777);  // passed over, so the data folder is seeded
  // A 100,000-byte file makes a partly written copy visible by its contents.
  dir.write("program/Bin/config/config.ini", std::string(100'000, 'c'));
  dir.write("program/Bin/config/EQ.ini", "eq");
  ScopedEnvironment xdg("XDG_DATA_HOME", (dir / "data").c_str());
  std::filesystem::create_directories(dir / "data/tavio/Bin/config");
  dir.write("data/tavio/Bin/config/EQ.ini", "mine");
  // FolderEvents watches the config folder: config.ini must never show up there as created in
  // place, only moved in complete.
  test::FolderEvents events(dir / "data/tavio/Bin/config");
  ASSERT_EQ(LocateRunDirectory(program).root(), dir / "data/tavio");
  EXPECT_THAT(events.CreatedInPlace(), ::testing::Not(::testing::Contains("config.ini")));
  EXPECT_EQ(ReadWholeFile(dir / "data/tavio/Bin/config/config.ini"), std::string(100'000, 'c'));
  EXPECT_EQ(ReadWholeFile(dir / "data/tavio/Bin/config/EQ.ini"), "mine") << "nothing already there is replaced";
}

// Without HOME the data folder was once "/tmp/.local/share/tavio".
TEST(RunDirectory, HomeComesFromThePasswordDatabaseWithoutHome) {
  const passwd* entry = ::getpwuid(::geteuid());
  ASSERT_NE(entry, nullptr);
  {
    ScopedEnvironment home("HOME", nullptr);
    // With HOME unset, the home folder comes from the password database entry of the effective
    // user.
    EXPECT_EQ(UserHomeFolder(), std::filesystem::path(entry->pw_dir));
  }
  ScopedEnvironment home("HOME", "/home/someone");
  // A set HOME wins over the password database.
  EXPECT_EQ(UserHomeFolder(), std::filesystem::path("/home/someone"));
}

}  // namespace
}  // namespace tavio
