// Reading one setting: from a file nobody changed (the spectrum view reads
// four colour keys per bar a hundred times a second), right after the store's
// own write, and after another program replaced the file; and how soon a
// replacement by another program is seen.

#include <sys/stat.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/FileIo.h"
#include "config/ConfigStore.h"

namespace {

namespace fs = std::filesystem;
using tavio::ConfigStore;

// A seeded run directory, removed afterwards.
class SeededRunDirectory {
 public:
  SeededRunDirectory() {
    std::string pattern = (fs::temp_directory_path() / "tavio-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    ConfigStore(tavio::RunDirectory(path_)).SeedDefaultSettings();
  }
  ~SeededRunDirectory() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void BM_ReadUnchangedFile(benchmark::State& state) {
  SeededRunDirectory dir;
  ConfigStore store{tavio::RunDirectory(dir.path())};
  for (auto _ : state) benchmark::DoNotOptimize(store.ReadSetting(tavio::kEqIni, "频谱", "主颜色"));
}
BENCHMARK(BM_ReadUnchangedFile);

// The floor of a read of an unchanged file: the one stat() every read makes to see whether
// the file changed.
void BM_StatOfTheFile(benchmark::State& state) {
  SeededRunDirectory dir;
  const std::string file = (dir.path() / "Bin/config/EQ.ini").string();
  struct stat st {};
  for (auto _ : state) benchmark::DoNotOptimize(::stat(file.c_str(), &st));
}
BENCHMARK(BM_StatOfTheFile);

void BM_ReadUnchangedFileLastKey(benchmark::State& state) {
  SeededRunDirectory dir;
  ConfigStore store{tavio::RunDirectory(dir.path())};
  for (auto _ : state) benchmark::DoNotOptimize(store.ReadSetting(tavio::kConfigIni, "全局配置", "全局背景"));
}
BENCHMARK(BM_ReadUnchangedFileLastKey);

void BM_ReadAfterOwnWrite(benchmark::State& state) {
  SeededRunDirectory dir;
  ConfigStore store{tavio::RunDirectory(dir.path())};
  int value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    store.WriteIntSetting(tavio::kEqIni, "频谱", "主颜色", ++value);
    state.ResumeTiming();
    benchmark::DoNotOptimize(store.ReadSetting(tavio::kEqIni, "频谱", "主颜色"));
  }
}
BENCHMARK(BM_ReadAfterOwnWrite)->Iterations(300);

void BM_ReadAfterOtherProgramWrite(benchmark::State& state) {
  SeededRunDirectory dir;
  ConfigStore store{tavio::RunDirectory(dir.path())};
  const fs::path file = dir.path() / "Bin/config/config.ini";
  const std::string original = tavio::ReadWholeFile(file).value();
  int value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tavio::WriteFileAtomically(file, original + "[b]\r\nk=" + std::to_string(++value) + "\r\n");
    state.ResumeTiming();
    benchmark::DoNotOptimize(store.ReadSetting(tavio::kConfigIni, "全局配置", "音量"));
  }
}
BENCHMARK(BM_ReadAfterOtherProgramWrite)->Iterations(300);

// How long after another program replaced the file a reader first sees the
// new value: the store learns of the change from the kernel a moment later.
void BM_OtherProgramWriteSeenAfter(benchmark::State& state) {
  SeededRunDirectory dir;
  ConfigStore store{tavio::RunDirectory(dir.path())};
  const fs::path file = dir.path() / "Bin/config/config.ini";
  const std::string original = tavio::ReadWholeFile(file).value();
  store.ReadSetting(tavio::kConfigIni, "b", "k");
  int value = 0;
  for (auto _ : state) {
    const std::string expected = std::to_string(++value);
    state.PauseTiming();
    tavio::WriteFileAtomically(file, original + "[b]\r\nk=" + expected + "\r\n");
    state.ResumeTiming();
    while (store.ReadSetting(tavio::kConfigIni, "b", "k") != expected) {
    }
  }
}
BENCHMARK(BM_OtherProgramWriteSeenAfter)->Iterations(300)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
