// The parametric-equalizer effect: its response at and away from the centre
// for every band of the player's equalizer, transparency when flat, and
// parameter changes that glide instead of clicking.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "AudioFixtures.h"
#include "playback/PeakingFilter.h"

namespace tavio {
namespace {

constexpr int kRate = 44100;

// Level change in dB of a sine of the given frequency through the filter,
// measured after the filter has settled.
double GainDb(PeakingFilter filter, double frequency) {
  std::vector<float> samples = test::Sine(2.0, frequency, 0.1, kRate);
  const std::vector<float> original = samples;
  filter.Process(samples);
  const std::size_t settled = samples.size() / 2;  // skip the first second
  const std::span<const float> in(original.begin() + settled, original.end());
  const std::span<const float> out(samples.begin() + settled, samples.end());
  return 20 * std::log10(test::ChannelRms(out, 0) / test::ChannelRms(in, 0));
}

TEST(PeakingFilter, EveryEqualizerBandRaisesItsCentreAndSparesTwoOctavesAway) {
  for (float centre : {20, 32, 50, 64, 80, 100, 125, 250, 500, 1000, 2000, 4000, 5000, 8000, 10000}) {
    SCOPED_TRACE(centre);
    PeakingFilter filter(kRate);
    filter.SetParameters({centre, 12, 12});
    EXPECT_NEAR(GainDb(filter, centre), 12, 0.5);
    const double away = centre * 4 < kRate * 0.45 ? centre * 4.0 : centre / 4.0;
    EXPECT_NEAR(GainDb(filter, away), 0, 1);
  }
}

TEST(PeakingFilter, CutsAsMuchAsItBoosts) {
  PeakingFilter filter(kRate);
  filter.SetParameters({1000, 30, -15});
  EXPECT_NEAR(GainDb(filter, 1000), -15, 0.5);
}

TEST(PeakingFilter, FlatFilterLeavesSamplesUntouched) {
  const std::vector<float> original = test::Sine(0.1, 440, 0.5);
  std::vector<float> untouched = original;
  PeakingFilter fresh(kRate);
  fresh.Process(untouched);
  EXPECT_EQ(untouched, original);

  // Back to 0 dB after a boost: identical again at once.
  PeakingFilter reset(kRate);
  reset.SetParameters({1000, 12, 9});
  std::vector<float> boosted = original;
  reset.Process(boosted);
  EXPECT_NE(boosted, original);
  reset.SetParameters({1000, 12, 0});
  std::vector<float> later = original;
  reset.Process(later);
  EXPECT_EQ(later, original);
}

TEST(PeakingFilter, ChunkSizeDoesNotChangeTheOutput) {
  const std::vector<float> input = test::Sine(0.2, 300, 0.5);
  PeakingFilter whole(kRate);
  whole.SetParameters({250, 30, 8});
  std::vector<float> expected = input;
  whole.Process(expected);
  for (std::size_t chunk : {1, 16, 127}) {
    SCOPED_TRACE(chunk);
    PeakingFilter pieces(kRate);
    pieces.SetParameters({250, 30, 8});
    std::vector<float> output = input;
    for (std::size_t at = 0; at < output.size(); at += chunk * 2) {
      pieces.Process(std::span<float>(output).subspan(at, std::min(chunk * 2, output.size() - at)));
    }
    EXPECT_EQ(output, expected);
  }
}

TEST(PeakingFilter, ChangingParametersWhilePlayingDoesNotClick) {
  // A click is a step: the output jumps further between two samples than the
  // settled, louder output ever does. Changes from flat, between gains and
  // between centres, on a low tone where a step would stand out most.
  struct Change {
    EqualizerParameters before, after;
  };
  for (const Change& change : {Change{{100, 30, 0}, {100, 30, 15}}, Change{{100, 30, -15}, {100, 30, 15}},
                               Change{{20, 30, 15}, {100, 30, 15}}, Change{{100, 30, 15}, {10000, 30, -15}}}) {
    SCOPED_TRACE(change.after.centre);
    std::vector<float> samples = test::Sine(1.0, 100, 0.05);
    PeakingFilter filter(kRate);
    filter.SetParameters(change.before);
    const std::size_t half = samples.size() / 2;
    filter.Process(std::span<float>(samples).first(half));
    filter.SetParameters(change.after);
    filter.Process(std::span<float>(samples).subspan(half));
    auto largestStep = [&](std::size_t from, std::size_t to) {
      float largest = 0;
      for (std::size_t i = from; i + 2 < to; i += 2) largest = std::max(largest, std::abs(samples[i + 2] - samples[i]));
      return largest;
    };
    const float settled = std::max(largestStep(0, half), largestStep(samples.size() - 8820, samples.size()));
    EXPECT_LE(largestStep(half - 2, half + 4410), settled * 1.05f);
  }
}

TEST(PeakingFilter, RefusesParametersOutOfRange) {
  for (const EqualizerParameters& bad : std::vector<EqualizerParameters>{
           {0, 12, 0}, {-5, 12, 0}, {1000, 0.5f, 0}, {1000, 37, 0}, {1000, 12, 15.5f}, {1000, 12, -16},
           {std::nanf(""), 12, 0}, {1000, std::nanf(""), 0}, {1000, 12, std::nanf("")}}) {
    EXPECT_FALSE(AreValidEqualizerParameters(bad)) << bad.centre << " " << bad.bandwidth << " " << bad.gain;
  }
  EXPECT_TRUE(AreValidEqualizerParameters({10000, 30, 15}));
  EXPECT_TRUE(AreValidEqualizerParameters({}));
}

TEST(AudioEngine, EqualizerEffectShapesThePlayingStream) {
  const std::string wav = test::WavBytes(test::Sine(1, 1000, 0.05), kRate, 2);
  test::OutputCapture capture;
  AudioEngine engine(test::FastNullOutput(20, &capture));
  engine.Init();
  const StreamHandle stream = engine.CreateStream("", wav);
  std::array<EffectHandle, 15> bands{};
  for (EffectHandle& band : bands) band = engine.AddEqualizerEffect(stream, 1);
  ASSERT_TRUE(engine.SetEqualizerParameters(bands[9], {1000, 12, 12}));
  EXPECT_FALSE(engine.SetEqualizerParameters(bands[9], {1000, 12, 40}));
  EXPECT_FALSE(engine.SetEqualizerParameters(0, {1000, 12, 12}));
  ASSERT_TRUE(engine.Play(stream));
  ASSERT_TRUE(test::WaitFor([&] { return engine.IsActive(stream) == AudioEngine::kStopped; }));
  const std::vector<float> out = capture.Samples();
  ASSERT_GT(out.size(), 20000u);
  // The middle of the output: settled, and clear of any silence at the ends.
  const std::span<const float> middle(out.begin() + out.size() / 4, out.begin() + out.size() / 2);
  EXPECT_NEAR(20 * std::log10(test::ChannelRms(middle, 0) / (0.05 / std::sqrt(2))), 12, 0.5);
}

}  // namespace
}  // namespace tavio
