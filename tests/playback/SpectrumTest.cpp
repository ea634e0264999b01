// The 512-sample FFT request: where a sine peaks, how it is scaled, and when
// the request fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "AudioFixtures.h"
#include "playback/SpectrumAnalyzer.h"

namespace tavio {
namespace {

constexpr int kRate = 44100;
// Each bin is a whole number of cycles per window: at kSize 512, bin 20 is 20 × 44100 / 512 ≈
// 1722.7 Hz, so a sine there puts its energy in that one bin.
double BinFrequency(int bin) { return bin * double(kRate) / SpectrumAnalyzer::kSize; }

TEST(SpectrumAnalyzer, FullScaleSineOnABinReadsOne) {
  SpectrumAnalyzer analyzer;
  for (int bin : {3, 20, 100, 255}) {
    SCOPED_TRACE(bin);
    // 0.02 s at 44100 Hz is 882 stereo frames, enough to fill the window; only the left channel is
    // copied.
    const std::vector<float> stereo = test::Sine(0.02, BinFrequency(bin), 1.0, kRate);
    std::array<float, SpectrumAnalyzer::kSize> mono{};
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = stereo[2 * i];
    // Prefilled with -1 so any entry the analyzer leaves untouched stays visible.
    std::vector<float> magnitudes(512, -1.0f);
    analyzer.Analyze(mono, magnitudes);
    EXPECT_NEAR(magnitudes[bin], 1.0, 0.01);
    EXPECT_EQ(std::max_element(magnitudes.begin(), magnitudes.begin() + 256) - magnitudes.begin(), bin);
    // The neighbour three bins away is taken toward the middle: for bin 255, bin + 3 would land
    // past the 256 written values.
    EXPECT_LT(magnitudes[bin + (bin < 200 ? 3 : -3)], 0.01);
    EXPECT_EQ(magnitudes[256], -1.0f);  // only 256 values are written
  }
}

TEST(AudioEngine, FftOfAPlayingSinePeaksAtItsBin) {
  const int bin = 40;
  const std::string wav = test::WavBytes(test::Sine(2, BinFrequency(bin), 0.5), kRate, 2);
  AudioEngine engine(test::FastNullOutput(2));
  engine.Init();
  const StreamHandle stream = engine.CreateStream("", wav);
  std::vector<float> fft(512);
  // A created but never played stream has nothing to analyse yet.
  EXPECT_EQ(engine.GetData(stream, fft, AudioEngine::kFft512), -1);  // not started
  ASSERT_TRUE(engine.Play(stream));
  // 44100 bytes at 4 bytes per 16-bit stereo frame is a quarter second played.
  ASSERT_TRUE(test::WaitFor([&] { return engine.GetPosition(stream) > 4 * 44100 / 4; }));

  ASSERT_EQ(engine.GetData(stream, fft, AudioEngine::kFft512), 1024);
  EXPECT_EQ(std::max_element(fft.begin(), fft.end()) - fft.begin(), bin);
  // A 0.5 amplitude sine reads 0.5, the same scaling that gives 1 at full scale.
  EXPECT_NEAR(fft[bin], 0.5, 0.02);
  EXPECT_EQ(engine.GetData(stream, fft, 0), -1);

  ASSERT_TRUE(engine.Pause(stream));
  // Pausing keeps the last data available; only Stop makes the request fail again.
  EXPECT_EQ(engine.GetData(stream, fft, AudioEngine::kFft512), 1024);
  ASSERT_TRUE(engine.Stop(stream));
  EXPECT_EQ(engine.GetData(stream, fft, AudioEngine::kFft512), -1);
}

// An analysis that runs a missed step asks for its own moment: the FFT of
// what was heard that long ago.
TEST(AudioEngine, FftOfAnEarlierMomentIsOfWhatWasHeardThen) {
  const int low = 20, high = 120;  // a second of each, one after the other
  std::vector<float> tones = test::Sine(1, BinFrequency(low), 0.5);
  const std::vector<float> second = test::Sine(1, BinFrequency(high), 0.5);
  tones.insert(tones.end(), second.begin(), second.end());
  AudioEngine engine;
  engine.Init(0);
  const StreamHandle stream = engine.CreateStream("", test::WavBytes(tones, kRate, 2));
  ASSERT_TRUE(engine.Play(stream));
  constexpr std::int64_t kFrameBytes = 4;
  // 5/4 of a second in frames times 4 bytes: the position is past 1.25 s, well inside the second
  // tone.
  ASSERT_TRUE(test::WaitFor([&] { return engine.GetPosition(stream) > kRate * 5 / 4 * kFrameBytes; }));
  ASSERT_TRUE(engine.Pause(stream));
  std::int64_t heard = -1;
  // The pause has taken effect once the position stays the same across 20 ms.
  ASSERT_TRUE(test::WaitFor([&] {
    const std::int64_t before = engine.GetPosition(stream);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    heard = engine.GetPosition(stream);
    return heard == before;
  }));
  const double heardSeconds = double(heard) / kFrameBytes / kRate;
  // Looking back heardSeconds − 0.9 lands at 0.9 s, inside the first tone; at heard 1.4 s that is
  // 0.5 s back, and the 1.6 s bound keeps it under 0.7 s.
  ASSERT_LT(heardSeconds, 1.6) << "too slow a machine to look 0.7 s back from here";

  std::vector<float> fft(256);
  const auto peak = [&] { return std::max_element(fft.begin(), fft.end()) - fft.begin(); };
  ASSERT_EQ(engine.GetDataAgo(stream, fft, AudioEngine::kFft512, std::chrono::microseconds(0)), 1024);
  EXPECT_EQ(peak(), high);
  const auto intoFirstTone = std::chrono::microseconds(static_cast<std::int64_t>((heardSeconds - 0.9) * 1e6));
  ASSERT_EQ(engine.GetDataAgo(stream, fft, AudioEngine::kFft512, intoFirstTone), 1024);
  EXPECT_EQ(peak(), low);
}

}  // namespace
}  // namespace tavio
