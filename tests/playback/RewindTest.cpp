// A pause, a seek or a new volume is heard at once because the output drops
// what the device has not played yet and the streams mix it again. These
// tests check that this costs nothing: however the actions fall, what is
// heard is the source, each frame once, in order, across a gapless join too.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <thread>

#include "AudioFixtures.h"

namespace tavio {
namespace {

constexpr int kRate = 44100;

// Stereo frames whose every sample tells where it came from: frame i of
// source s holds (i mod 16384) on the left and s on the right, both exact in
// 16-bit PCM.
std::vector<float> Numbered(int frames, int source) {
  std::vector<float> samples;
  for (int i = 0; i < frames; ++i) {
    samples.push_back(static_cast<float>(i % 16384 - 8192) / 32768.0f);
    samples.push_back(static_cast<float>(source * 1000) / 32768.0f);
  }
  return samples;
}

// Where heard first differs from expected, for the failure message.
std::string FirstDifference(const std::vector<float>& heard, const std::vector<float>& expected) {
  const auto [at, _] = std::mismatch(heard.begin(), heard.end(), expected.begin(), expected.end());
  return "heard " + std::to_string(heard.size() / 2) + " frames of " + std::to_string(expected.size() / 2) +
         ", first difference at frame " + std::to_string((at - heard.begin()) / 2);
}

// Toggles pause and play at random moments until the stream has ended. Each
// stretch of playing lasts long enough for the output to see the device
// consume again (two blocks), or the position would not move on.
void PauseAndResumeUntilStopped(AudioEngine& engine, StreamHandle current, StreamHandle following, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> playing(25, 60);
  std::uniform_int_distribution<int> paused(1, 10);
  const auto stopped = [&] {
    return engine.IsActive(current) == AudioEngine::kStopped &&
           (following == 0 || engine.IsActive(following) == AudioEngine::kStopped);
  };
  while (!stopped()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(playing(random)));
    // As the player does: the follower is paused too when it started in the
    // device's last moments, and resumed only when it is still paused (a
    // pause before the join takes its start back).
    const bool wasPaused = engine.Pause(current);
    if (following != 0) engine.Pause(following);
    std::this_thread::sleep_for(std::chrono::milliseconds(paused(random)));
    if (wasPaused) engine.Play(current, false);
    if (following != 0 && engine.IsActive(following) == AudioEngine::kPaused) engine.Play(following, false);
  }
}

TEST(Rewind, PausesAtAnyMomentLoseAndRepeatNothing) {
  for (unsigned seed : {1u, 2u, 3u}) {
    const std::vector<float> source = Numbered(kRate / 2, 1);
    test::OutputCapture capture;
    AudioEngine engine(test::FastNullOutput(4, &capture));
    engine.Init();
    const StreamHandle stream = engine.CreateStream("", test::WavBytes(source, kRate, 2));
    ASSERT_TRUE(engine.Play(stream));
    PauseAndResumeUntilStopped(engine, stream, 0, seed);
    const std::vector<float> heard = capture.Samples();
    EXPECT_TRUE(heard == source) << "seed " << seed << ": " << FirstDifference(heard, source);
  }
}

TEST(Rewind, PausesAroundAGaplessJoinKeepBothSongsWhole) {
  for (unsigned seed : {4u, 5u, 6u}) {
    const std::vector<float> first = Numbered(kRate / 4, 1);
    const std::vector<float> second = Numbered(kRate / 4, 2);
    test::OutputCapture capture;
    AudioEngine engine(test::FastNullOutput(4, &capture));
    engine.Init();
    const StreamHandle leader = engine.CreateStream("", test::WavBytes(first, kRate, 2));
    const StreamHandle follower = engine.CreateStream("", test::WavBytes(second, kRate, 2));
    ASSERT_TRUE(engine.QueueNext(leader, follower));
    ASSERT_TRUE(engine.Play(leader));
    PauseAndResumeUntilStopped(engine, leader, follower, seed);
    std::vector<float> expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    const std::vector<float> heard = capture.Samples();
    EXPECT_TRUE(heard == expected) << "seed " << seed << ": " << FirstDifference(heard, expected);
  }
}

TEST(Rewind, ASeekWhilePlayingIsTheLastThingHeardBeforeTheTarget) {
  const std::vector<float> source = Numbered(kRate, 1);
  test::OutputCapture capture;
  AudioEngine engine(test::FastNullOutput(4, &capture));
  engine.Init();
  const StreamHandle stream = engine.CreateStream("", test::WavBytes(source, kRate, 2));
  ASSERT_TRUE(engine.Play(stream));
  ASSERT_TRUE(test::WaitFor([&] { return engine.GetPosition(stream) > 4 * kRate / 4; }));
  const std::int64_t target = 3 * kRate / 4;
  ASSERT_TRUE(engine.SetPosition(stream, target * 4));
  ASSERT_TRUE(test::WaitFor([&] { return engine.IsActive(stream) == AudioEngine::kStopped; }));
  // What was heard: the start up to some frame, then the target to the end.
  const std::vector<float> heard = capture.Samples();
  const std::size_t tail = source.size() - static_cast<std::size_t>(target) * 2;
  ASSERT_GT(heard.size(), tail);
  const std::size_t head = heard.size() - tail;
  EXPECT_TRUE(std::equal(heard.begin(), heard.begin() + static_cast<std::ptrdiff_t>(head), source.begin()));
  EXPECT_TRUE(std::equal(heard.begin() + static_cast<std::ptrdiff_t>(head), heard.end(),
                         source.begin() + target * 2));
}

TEST(Rewind, ANewVolumeReachesWhatTheDeviceHeldWithoutSkippingIt) {
  const std::vector<float> source = test::Sine(1, 440, 0.5);
  test::OutputCapture capture;
  AudioEngine engine(test::FastNullOutput(4, &capture));
  engine.Init();
  const StreamHandle stream = engine.CreateStream("", test::WavBytes(source, kRate, 2));
  ASSERT_TRUE(engine.Play(stream));
  ASSERT_TRUE(test::WaitFor([&] { return engine.GetPosition(stream) > 4 * kRate / 4; }));
  ASSERT_TRUE(engine.SetVolume(stream, 50));
  const std::size_t heardAtChange = static_cast<std::size_t>(engine.GetPosition(stream) / 4);
  ASSERT_TRUE(test::WaitFor([&] { return engine.IsActive(stream) == AudioEngine::kStopped; }));
  const std::vector<float> heard = capture.Samples();
  ASSERT_EQ(heard.size(), source.size());
  // One block's glide after the frame heard at the change, the level is halved.
  const std::size_t settled = heardAtChange + 2 * 2048 + 64;
  const auto after = std::span(heard).subspan(settled * 2);
  EXPECT_NEAR(test::ChannelRms(after, 0), 0.5 * test::ChannelRms(std::span(source).subspan(settled * 2), 0), 0.005);
}

}  // namespace
}  // namespace tavio
