// CPU cost of playing music in real time: the engine with the player's full
// load (fifteen equalizer effects with non-zero gains, the spectrum's FFT
// requested 100 times a second) against mpv playing the same file for the
// same time, first into null outputs, then into a PulseAudio null sink.
//
// bench_playback_cpu [SECONDS]   (default 60: the whole one-minute file)

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "playback/AudioEngine.h"

namespace {

using tavio::AudioEngine;

constexpr std::array<float, 15> kCentres{20, 32, 50, 64, 80, 100, 125, 250, 500, 1000, 2000, 4000, 5000, 8000, 10000};

// CPU seconds the engine spends playing path for seconds on its own.
double EngineCpu(const std::string& path, double seconds, int device) {
  AudioEngine engine;
  engine.Init(device);
  std::printf("engine output: %.*s\n", static_cast<int>(engine.OutputName().size()), engine.OutputName().data());
  const double before = tavio::bench::OwnCpuSeconds();
  const auto stream = engine.CreateStream(path);
  for (std::size_t band = 0; band < kCentres.size(); ++band) {
    const auto effect = engine.AddEqualizerEffect(stream, 1);
    engine.SetEqualizerParameters(effect, {kCentres[band], 30, band % 2 ? 4.0f : -3.0f});
  }
  engine.Play(stream);
  std::vector<float> fft(512);
  const auto start = std::chrono::steady_clock::now();
  for (int tick = 1; tick <= seconds * 100; ++tick) {
    std::this_thread::sleep_until(start + std::chrono::milliseconds(10 * tick));
    engine.GetData(stream, fft, AudioEngine::kFft512);
  }
  engine.FreeStream(stream);
  return tavio::bench::OwnCpuSeconds() - before;
}

double MpvCpu(const std::string& path, double seconds, const std::string& output) {
  return tavio::bench::RunMeasuringCpu({"mpv", "--no-config", "--no-video", "--really-quiet", "--ao=" + output,
                                        "--length=" + std::to_string(seconds), path});
}

void Report(const char* what, double engine, double mpv) {
  std::printf("%-28s engine %6.3f s CPU   mpv %6.3f s CPU   engine/mpv %.2f\n", what, engine, mpv,
              mpv > 0 ? engine / mpv : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
  tavio::bench::ScratchFolder folder;
  const std::string mp3 = (folder.path() / "minute.mp3").string();
  // A minute of music-like sound: pink noise under a chord, 192 kb/s stereo.
  if (!tavio::bench::Ffmpeg({"-f", "lavfi", "-i", "anoisesrc=c=pink:a=0.2:d=60:r=44100", "-f", "lavfi", "-i",
                             "sine=f=220:d=60", "-f", "lavfi", "-i", "sine=f=277:d=60", "-filter_complex",
                             "amix=inputs=3", "-ac", "2", "-c:a", "libmp3lame", "-b:a", "192k", mp3})) {
    std::fprintf(stderr, "bench_playback_cpu: ffmpeg could not make the test file\n");
    return 1;
  }
  std::printf("playing %.0f s of a one-minute MP3 in real time\n", seconds);
  Report("null output", EngineCpu(mp3, seconds, 0), MpvCpu(mp3, seconds, "null"));

  tavio::bench::PrivatePulseServer server;
  if (!server.running()) {
    std::printf("PulseAudio: no private server could be started, skipped\n");
    return 0;
  }
  ::setenv("PULSE_SERVER", server.address().c_str(), 1);
  Report("PulseAudio null sink", EngineCpu(mp3, seconds, -1), MpvCpu(mp3, seconds, "pulse"));
  return 0;
}
