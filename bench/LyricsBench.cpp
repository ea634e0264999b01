// Loading a long LRC file and looking up the current line, as the lyrics view
// does every 10 ms. Targets: a 2,000-line load under 1 ms, a lookup under 20 µs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "lyrics/LyricDocument.h"

namespace {

// 2,000 timed lines 1.5 s apart in UTF-8, with Chinese and Latin text and a
// few lines carrying two time tags, as long live recordings have.
std::string LongLrc() {
  std::string lrc = "[ti:测试]\n[ar:Tavio]\n[offset:120]\n";
  for (int i = 0; i < 2000; ++i) {
    int ms = i * 1500;
    char tag[32];
    std::snprintf(tag, sizeof tag, "[%02d:%02d.%02d]", ms / 60000, ms / 1000 % 60, ms / 10 % 100);
    lrc += tag;
    if (i % 50 == 0) lrc += "[99:00.00]";
    lrc += i % 2 ? "我们一起唱这首歌 line " : "Sing along with this song 第";
    lrc += std::to_string(i) + "\r\n";
  }
  return lrc;
}

void BM_LoadLrc2000Lines(benchmark::State& state) {
  const std::string lrc = LongLrc();
  for (auto _ : state) {
    tavio::LyricDocument document;
    document.Load(lrc);
    benchmark::DoNotOptimize(document.LineCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * lrc.size()));
}
BENCHMARK(BM_LoadLrc2000Lines)->Unit(benchmark::kMicrosecond);

// 100 lookups spread over the song, one iteration.
void BM_FindCurrentLine100(benchmark::State& state) {
  tavio::LyricDocument document;
  document.Load(LongLrc());
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(document.FindCurrentLine(i * 30'000 + 777));
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_FindCurrentLine100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
