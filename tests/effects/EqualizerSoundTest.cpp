// What the switched-on equalizer does to the sound of a new stream, measured
// on the samples the engine's null output plays.

#include <gtest/gtest.h>

#include <cmath>

#include "config/ConfigStore.h"
#include "effects/EqualizerEffects.h"
#include "effects/EqualizerState.h"
#include "playback/AudioFixtures.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

// The level in dB (relative to full scale) of a 1 kHz tone played as a new
// stream with the equalizer switched on or off, band 1K at +12 dB.
double PlayedLevel(bool switchedOn) {
  test::TempDir dir;
  ConfigStore config{RunDirectory(dir.path())};
  config.SeedDefaultSettings();
  config.WriteSetting(kEqIni, "均衡器", "1K", "30");
  config.WriteSetting(kEqIni, "均衡器", "状态", switchedOn ? "15段均衡器：(关)" : "15段均衡器：(开)");
  test::OutputCapture capture;
  AudioEngine engine(test::FastNullOutput(20, &capture));
  engine.Init();
  EqualizerEffects effects;
  EqualizerState state(config, engine, effects);

  const StreamHandle stream = engine.CreateStream("", test::WavBytes(test::Sine(1, 1000, 0.05), 44100, 2));
  effects.AttachEqualizerEffects(engine, stream);
  EXPECT_TRUE(engine.Play(stream));
  EXPECT_TRUE(test::WaitFor([&] { return engine.IsActive(stream) == AudioEngine::kStopped; }));
  const std::vector<float> out = capture.Samples();
  if (out.size() < 20000) return -1000;
  // Settled, and clear of any silence at the ends.
  const std::span<const float> middle(out.begin() + out.size() / 4, out.begin() + out.size() / 2);
  return 20 * std::log10(test::ChannelRms(middle, 0));
}

TEST(EqualizerSound, OneKilohertzBandAtPlusTwelveMakesTheToneTwelveDecibelsLouder) {
  const double on = PlayedLevel(true);
  const double off = PlayedLevel(false);
  EXPECT_NEAR(on - off, 12, 0.5) << "on " << on << " dB, off " << off << " dB";
}

}  // namespace
}  // namespace tavio
