// Reading one setting: from a file nobody changed (the spectrum view reads
// four colour keys per bar a hundred times a second), right after the store's
// own write, and after another program replaced the file.

#include <fcntl.h>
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
    SettleFiles();
  }
  ~SeededRunDirectory() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

  // Dates the settings files an hour back: an unchanged file in real use was
  // written long before it is read, and a file written within the last second
  // is compared byte for byte on every read.
  void SettleFiles() const {
    timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    for (const auto& entry : fs::directory_iterator(path_ / "Bin/config")) {
      ::utimensat(AT_FDCWD, entry.path().c_str(), times, 0);
    }
  }

 private:
  fs::path path_;
};

void BM_ReadUnchangedFile(benchmark::State& state) {
  SeededRunDirectory dir;
  ConfigStore store{tavio::RunDirectory(dir.path())};
  for (auto _ : state) benchmark::DoNotOptimize(store.ReadSetting(tavio::kEqIni, "频谱", "主颜色"));
}
BENCHMARK(BM_ReadUnchangedFile);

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

}  // namespace

BENCHMARK_MAIN();
