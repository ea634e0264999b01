// Playback through a real PulseAudio server. scripts/run-tests.sh starts a
// private server with a null sink and points PULSE_SERVER at it; without a
// reachable server the PulseAudio test is skipped.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "AudioFixtures.h"
#include "playback/PulseOutput.h"
#include "support/TempDir.h"

extern char** environ;

namespace tavio {
namespace {

// A PulseAudio server of the test's own, with a null sink, that the test can
// end at any moment; PULSE_SERVER points at it while it lives.
class OwnPulseServer {
 public:
  OwnPulseServer() {
    const std::string folder = dir_.path().string();
    std::vector<std::string> args{"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                                  "--use-pid-file=no", "--system=false", "-L", "module-null-sink sink_name=own",
                                  "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + folder + "/native",
                                  "-L", "module-always-sink"};
    // Its home and runtime folders are the test's folder, as for the suite's server.
    std::vector<std::string> variables{"HOME=" + folder, "XDG_RUNTIME_DIR=" + folder};
    for (char** variable = environ; *variable; ++variable) {
      const std::string_view entry(*variable);
      if (!entry.starts_with("HOME=") && !entry.starts_with("XDG_RUNTIME_DIR=")) variables.emplace_back(entry);
    }
    std::vector<char*> argv;
    std::vector<char*> envp;
    for (std::string& arg : args) argv.push_back(arg.data());
    for (std::string& variable : variables) envp.push_back(variable.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    if (::posix_spawnp(&pid_, "pulseaudio", nullptr, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    const char* previousServer = std::getenv("PULSE_SERVER");
    savedServer_ = previousServer ? std::optional<std::string>(previousServer) : std::nullopt;
    ready_ = pid_ > 0 && test::WaitFor([&] { return std::filesystem::exists(folder + "/native"); },
                                       std::chrono::seconds(5));
    if (ready_) ::setenv("PULSE_SERVER", ("unix:" + folder + "/native").c_str(), 1);
  }
  ~OwnPulseServer() {
    End();
    savedServer_ ? ::setenv("PULSE_SERVER", savedServer_->c_str(), 1) : ::unsetenv("PULSE_SERVER");
  }
  OwnPulseServer(const OwnPulseServer&) = delete;
  OwnPulseServer& operator=(const OwnPulseServer&) = delete;

  bool ready() const { return ready_; }
  // Kills the server outright, as a crash would.
  void End() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  test::TempDir dir_;
  pid_t pid_ = -1;
  bool ready_ = false;
  std::optional<std::string> savedServer_;
};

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

TEST(PulseOutput, AServerThatDiesMidSongLeavesTheSongPlayingToItsEnd) {
  OwnPulseServer server;
  if (!server.ready()) GTEST_SKIP() << "no PulseAudio server could be started";
  AudioEngine engine;
  ASSERT_TRUE(engine.Init());
  ASSERT_EQ(engine.OutputName(), "pulseaudio");
  const StreamHandle stream = engine.CreateStream("", test::WavBytes(test::Sine(1.5, 440, 0.2), 44100, 2));
  ASSERT_TRUE(engine.Play(stream));
  ASSERT_TRUE(test::WaitFor([&] { return engine.BytesToSeconds(stream, engine.GetPosition(stream)) > 0.3; }));
  server.End();
  // The output gives up the connection and lets time pass as if it played.
  ASSERT_TRUE(test::WaitFor([&] { return engine.IsActive(stream) == AudioEngine::kStopped; }));
  EXPECT_EQ(engine.GetPosition(stream), engine.GetLength(stream));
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
