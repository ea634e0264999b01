// Writing text in the local code page: ordinary Chinese text, and text made
// only of characters the converter cannot write (each one a "?"), which must
// cost time linear in its length like any other text.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "base/TextCodec.h"

namespace {

std::string Repeated(std::string_view character, std::size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += character;
  return text;
}

void BM_WriteChineseText(benchmark::State& state) {
  const std::string text = Repeated("配", static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(tavio::Utf8ToGb18030(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_WriteChineseText)->Arg(150'000)->Arg(450'000)->Unit(benchmark::kMillisecond);

void BM_WriteUnwritableText(benchmark::State& state) {
  const std::string text = Repeated("\xEE\x9E\x8D", static_cast<std::size_t>(state.range(0)));  // U+E78D
  for (auto _ : state) benchmark::DoNotOptimize(tavio::Utf8ToGb18030(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_WriteUnwritableText)->Arg(150'000)->Arg(450'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
