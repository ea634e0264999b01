// Playback through a real PulseAudio server. scripts/run-tests.sh starts a
// private server with a null sink and points PULSE_SERVER at it; without a
// reachable server the PulseAudio test is skipped.

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "AudioFixtures.h"
#include "playback/PulseOutput.h"

namespace tavio {
namespace {

// The largest gap between the position's progress and the wall clock's over
// 1.5 s of playing, sampled every 100 ms.
double LargestDriftWhilePlaying(AudioEngine& engine, StreamHandle stream) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const double startPosition = engine.BytesToSeconds(stream, engine.GetPosition(stream));
  double largest = 0;
  for (int i = 1; i <= 15; ++i) {
    std::this_thread::sleep_until(start + std::chrono::milliseconds(100 * i));
    const double position = engine.BytesToSeconds(stream, engine.GetPosition(stream));
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    largest = std::max(largest, std::abs(position - startPosition - elapsed));
  }
  return largest;
}

TEST(PulseOutput, ReportedPositionFollowsTheWallClock) {
  if (!PulseOutput::Open(44100)) GTEST_SKIP() << "no PulseAudio server reachable";
  const std::string wav = test::WavBytes(test::Sine(3, 440, 0.2), 44100, 2);
  AudioEngine engine;
  ASSERT_TRUE(engine.Init());
  ASSERT_EQ(engine.OutputName(), "pulseaudio");
  // A machine too busy to feed the server in time really does fall behind;
  // a few tries keep such a moment from failing the test.
  std::vector<double> drifts;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const StreamHandle stream = engine.CreateStream("", wav);
    ASSERT_TRUE(engine.Play(stream));
    ASSERT_TRUE(test::WaitFor([&] { return engine.BytesToSeconds(stream, engine.GetPosition(stream)) > 0.3; }));
    drifts.push_back(LargestDriftWhilePlaying(engine, stream));
    if (drifts.back() <= 0.030) {
      ASSERT_TRUE(test::WaitFor([&] { return engine.IsActive(stream) == AudioEngine::kStopped; }));
      EXPECT_EQ(engine.GetPosition(stream), engine.GetLength(stream));
      return;
    }
    engine.FreeStream(stream);
  }
  ADD_FAILURE() << "position drifted from the wall clock by " << drifts[0] << ", " << drifts[1] << " and "
                << drifts[2] << " s";
}

TEST(AudioEngine, FallsBackToTheNullOutputWhenNoServerAnswers) {
  const char* previous = std::getenv("PULSE_SERVER");
  const std::string saved = previous ? previous : "";
  ::setenv("PULSE_SERVER", "unix:/nonexistent/tavio/native", 1);
  AudioEngine engine;
  const bool initialised = engine.Init();
  previous ? ::setenv("PULSE_SERVER", saved.c_str(), 1) : ::unsetenv("PULSE_SERVER");
  ASSERT_TRUE(initialised);
  EXPECT_EQ(engine.OutputName(), "null");
  const StreamHandle stream = engine.CreateStream("", test::WavBytes(test::Sine(0.2, 440, 0.2), 44100, 2));
  ASSERT_TRUE(engine.Play(stream));
  ASSERT_TRUE(test::WaitFor([&] { return engine.IsActive(stream) == AudioEngine::kStopped; }));
  EXPECT_EQ(engine.GetPosition(stream), engine.GetLength(stream));
}

}  // namespace
}  // namespace tavio
