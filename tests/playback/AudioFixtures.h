#pragma once
// Small audio files and helpers for the engine tests: WAV bytes made in
// memory, files encoded by the ffmpeg command-line tool (cached between test
// processes), a tap that records what the null output plays, and waiting on
// the sped-up clock.

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "playback/AudioEngine.h"

namespace tavio::test {

// 16-bit PCM WAV bytes of interleaved float samples.
std::string WavBytes(const std::vector<float>& interleaved, int rate, int channels);
// A sine of the given amplitude (0..1) on every channel.
std::vector<float> Sine(double seconds, double frequency, double amplitude, int rate = 44100, int channels = 2);

// A file encoded by ffmpeg from a lavfi source, e.g.
// EncodedFixture("tone.mp3", "-f lavfi -i sine=f=440:d=2 -ac 2 -c:a libmp3lame").
// Empty when this ffmpeg cannot make it (no such encoder).
std::filesystem::path EncodedFixture(std::string_view name, std::string_view ffmpegArguments);

// Polls until done() or timeout (real time).
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Collects everything the null output plays.
class OutputCapture {
 public:
  NullOutput::Tap Tap();
  std::vector<float> Samples() const;

 private:
  mutable std::mutex mutex_;
  std::vector<float> samples_;
};

// An engine option set: null output on a clock running speed times real time.
EngineOptions FastNullOutput(double speed, OutputCapture* capture = nullptr);

// Root-mean-square level of one channel of interleaved stereo.
double ChannelRms(std::span<const float> stereo, int channel);

}  // namespace tavio::test
